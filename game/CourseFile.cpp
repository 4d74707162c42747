#include "game/CourseFile.h"

#include "game/BoundedFile.h"

#include <glm/geometric.hpp>

// toml++ 3.3 asserts some of its parser's preconditions that broken text can break, then reports
// the error all the same. As in the game's release build (where they compile to nothing), a course
// file never stops the game on them, whatever the build.
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <utility>

namespace {

// A course file this large is not a course: 200 rings take some ten kilobytes.
constexpr std::uintmax_t maxFileBytes = 1 << 20;

// What is wrong with a course file and where, when the text has a place for it (line 0: none).
struct CourseFault {
    toml::source_position where;
    std::string what;
};

[[noreturn]] void fail(const toml::source_position& where, std::string what)
{
    throw CourseFault{where, std::move(what)};
}

[[noreturn]] void fail(const toml::node& node, std::string what)
{
    fail(node.source().begin, std::move(what));
}

// Why a course file was not read, as its console line says it.
std::string faultText(BoundedFile::Fault fault)
{
    switch (fault) {
    case BoundedFile::Fault::TooLarge: return "it is larger than a megabyte";
    case BoundedFile::Fault::Unreadable: return "it cannot be read";
    default: return "it is not a file";
    }
}

// Distances as the console shows them.
std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The line the console shows: control characters of a file's name or of the text quoted by the
// parser would break it.
std::string faultLine(const std::string& sourceName, const CourseFault& fault)
{
    std::string line = "Course '" + sourceName + "' left out: ";
    if (fault.where.line > 0)
        line += "line " + std::to_string(fault.where.line) + ", column " + std::to_string(fault.where.column) + ": ";
    line += fault.what;
    if (!line.ends_with('.'))
        line += '.';
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return line;
}

// Every key of `table` must be one of `known`: a misspelt key is a fault, not a silent default.
void checkKeys(const toml::table& table, std::initializer_list<std::string_view> known, const std::string& owner)
{
    for (const auto& [key, value] : table) {
        bool isKnown = false;
        for (const std::string_view name : known)
            isKnown = isKnown || key.str() == name;
        if (!isKnown)
            fail(key.source().begin, owner + " has an unknown key '" + std::string{key.str()} + "'");
    }
}

// A key the table must have; a missing one is told at the table's head, and the whole file has
// none to tell.
const toml::node& required(const toml::table& table, std::string_view key, const std::string& owner, bool atTop = false)
{
    const toml::node* node = table.get(key);
    if (node == nullptr)
        fail(atTop ? toml::source_position{} : table.source().begin, owner + " has no " + std::string{key});
    return *node;
}

const toml::table& tableOf(const toml::node& node, const std::string& label)
{
    const toml::table* table = node.as_table();
    if (table == nullptr)
        fail(node, label + " is not a table");
    return *table;
}

// An integer or a float, finite even as a float.
double numberOf(const toml::node& node, const std::string& label)
{
    double value = 0.0;
    if (const auto* integer = node.as_integer())
        value = static_cast<double>(integer->get());
    else if (const auto* floating = node.as_floating_point())
        value = floating->get();
    else
        fail(node, label + " is not a number");
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        fail(node, label + " is not finite");
    return value;
}

float angleOf(const toml::node& node, const std::string& label)
{
    const double degrees = numberOf(node, label);
    if (std::abs(degrees) > maxAngleDegrees)
        fail(node, label + " is not between -360 and 360 degrees");
    return courseRadians(degrees);
}

glm::vec3 positionOf(const toml::node& node, const std::string& label)
{
    const toml::array* array = node.as_array();
    if (array == nullptr || array->size() != 3)
        fail(node, label + " is not a list of three numbers");
    glm::vec3 position;
    for (int axis = 0; axis < 3; ++axis)
        position[axis] = static_cast<float>(numberOf(*array->get(static_cast<std::size_t>(axis)), label));
    return position;
}

std::string nameOf(const toml::node& node)
{
    const std::optional<std::string> name = node.value<std::string>();
    if (!node.is_string() || !name)
        fail(node, "the course's name is not text");
    if (name->empty())
        fail(node, "the course's name is empty");
    for (const char c : *name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            fail(node, "the course's name holds a character the game's font cannot draw");
    return *name;
}

// One line the font draws: printable ASCII, at most maxHintLength characters.
std::string hintOf(const toml::node& node, const std::string& label)
{
    const std::optional<std::string> hint = node.value<std::string>();
    if (!node.is_string() || !hint)
        fail(node, label + "'s hint is not text");
    if (hint->size() > maxHintLength)
        fail(node, label + "'s hint is longer than " + std::to_string(maxHintLength) + " characters");
    for (const char c : *hint)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            fail(node, label + "'s hint holds a character the game's font cannot draw (a tab or a line break, say)");
    return *hint;
}

// Seconds, above 0.
float authorTimeOf(const toml::node& node)
{
    const float seconds = static_cast<float>(numberOf(node, "the author's time"));
    if (!(seconds > 0.0f))
        fail(node, "the author's time is not above 0 seconds");
    return seconds;
}

bool isKeyStart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '"' || c == '\'' || c == ']';
}

// A table's head ("[start]", "[[ring]]") must name it with a key; toml++ 3.3 only asserts so.
void checkTableHead(std::string_view line, toml::source_position where)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line[at] != '[')
        return;
    at = at + 1 < line.size() && line[at + 1] == '[' ? at + 2 : at + 1;
    at = std::min(line.find_first_not_of(" \t", at), line.size());
    if (at == line.size() || !isKeyStart(line[at]))
        fail({where.line, static_cast<toml::source_index>(at + 1)},
             "a table's name starts with a letter, a digit, '_', '-' or a quote");
}

// Ahead of toml++: the game's font draws plain ASCII only, so a course file is plain ASCII (after
// an optional byte order mark). That also keeps other characters from toml++ 3.3's whitespace
// test, which meets undefined behaviour on some of them (Cyrillic, Greek, accented letters).
void checkText(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    toml::source_position where{1, 1};
    for (std::string_view rest = text; !rest.empty(); ++where.line) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        for (std::size_t i = 0; i < line.size(); ++i)
            if (static_cast<unsigned char>(line[i]) >= 0x80)
                fail({where.line, static_cast<toml::source_index>(i + 1)},
                     "a course file is plain ASCII text, as the game's font draws no other letters");
        checkTableHead(line, where);
    }
}

double distanceFromMiddle(glm::vec3 place)
{
    return glm::length(glm::dvec3{place});
}

// Reads the course from the parsed file, holding it to the bounds as it goes.
class CourseReader {
public:
    explicit CourseReader(std::string id) { course.id = std::move(id); }

    Course read(const toml::table& root)
    {
        checkKeys(root, {"name", "author_time", "start", "ring"}, "the course");
        course.name = nameOf(required(root, "name", "the course", true));
        if (const toml::node* authorTime = root.get("author_time"))
            course.authorTime = authorTimeOf(*authorTime);
        readStart(tableOf(required(root, "start", "the course", true), "the start"));
        const toml::node* rings = root.get("ring");
        if (rings == nullptr)
            fail(toml::source_position{}, "the course has no rings");
        readRings(*rings);
        return std::move(course);
    }

private:
    void readStart(const toml::table& start)
    {
        checkKeys(start, {"position", "heading"}, "the start");
        const toml::node& position = required(start, "position", "the start");
        course.start = positionOf(position, "the start's position");
        if (distanceFromMiddle(course.start) > skyDomeRadius)
            fail(position, "the start is outside the sky dome (radius " + oneDecimal(skyDomeRadius) + ")");
        startPlace = position.source().begin;
        course.startYaw = angleOf(required(start, "heading", "the start"), "the start's heading");
    }

    void readRings(const toml::node& node)
    {
        const toml::array* rings = node.as_array();
        if (rings == nullptr)
            fail(node, "the course's ring is not a list of [[ring]] tables");
        if (rings->empty())
            fail(node, "the course has no rings");
        if (rings->size() > static_cast<std::size_t>(maxCourseRings))
            fail(*rings->get(static_cast<std::size_t>(maxCourseRings)),
                 "ring " + std::to_string(maxCourseRings + 1) + " is one too many: a course has at most " +
                     std::to_string(maxCourseRings) + " rings");
        for (const toml::node& ring : *rings)
            readRing(ring);
    }

    void readRing(const toml::node& node)
    {
        const std::string label = "ring " + std::to_string(course.rings.size() + 1);
        const toml::table& ring = tableOf(node, label);
        checkKeys(ring, {"position", "yaw", "hint"}, label);
        const toml::node& position = required(ring, "position", label);
        const glm::vec3 place = positionOf(position, label + "'s position");
        checkPlace(place, position, label);
        course.rings.push_back({place, angleOf(required(ring, "yaw", label), label + "'s yaw")});
        if (const toml::node* hint = ring.get("hint")) {
            course.hints.resize(course.rings.size());
            course.hints.back() = hintOf(*hint, label);
        }
    }

    // Inside the dome, clear of the rings before it and of the start.
    void checkPlace(glm::vec3 place, const toml::node& position, const std::string& label) const
    {
        if (distanceFromMiddle(place) + ringRadius > skyDomeRadius)
            fail(position, label + " reaches outside the sky dome (radius " + oneDecimal(skyDomeRadius) + ")");
        for (std::size_t other = 0; other < course.rings.size(); ++other) {
            const double apart = glm::length(glm::dvec3{place} - glm::dvec3{course.rings[other].position});
            if (apart < ringClearance)
                fail(position,
                     label + " touches ring " + std::to_string(other + 1) + ": their centres are " + oneDecimal(apart) +
                         " apart, less than " + oneDecimal(ringClearance));
        }
        const double fromStart = glm::length(glm::dvec3{place} - glm::dvec3{course.start});
        if (fromStart < ringClearance)
            fail(startPlace,
                 "the start is in " + label + ": " + oneDecimal(fromStart) + " from its centre, less than " +
                     oneDecimal(ringClearance));
    }

    Course course;
    toml::source_position startPlace{};
};

} // namespace

float courseRadians(double degrees)
{
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

std::optional<Course> parseCourse(std::string_view text, const std::string& id, const std::string& sourceName,
                                  std::string& error)
{
    try {
        checkText(text);
        const toml::table root = toml::parse(text, sourceName);
        return CourseReader{id}.read(root);
    } catch (const toml::parse_error& parseError) {
        error = faultLine(sourceName, CourseFault{parseError.source().begin, std::string{parseError.description()}});
    } catch (const CourseFault& fault) {
        error = faultLine(sourceName, fault);
    }
    return std::nullopt;
}

std::optional<Course> readCourseFile(const std::filesystem::path& path, std::string& error)
{
    const std::string sourceName = path.string();
    const BoundedFile file = readBoundedFile(path, maxFileBytes);
    if (file.fault != BoundedFile::Fault::None) {
        error = faultLine(sourceName, CourseFault{{}, faultText(file.fault)});
        return std::nullopt;
    }
    return parseCourse(file.bytes, path.stem().string(), sourceName, error);
}
