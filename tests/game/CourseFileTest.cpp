/*
 * Checks how course text becomes a course: the numbers, names, times and hints that come out of a
 * good file, and the single error line that comes with a refused one. Shipped and broken files go
 * through readCourseFile, while text built in a test goes to parseCourse with an id and a label
 * for its errors. Both give an optional course and fill the caller's error string, so a test
 * asserts the optional before reading through it. The standard course is compared with the
 * built-in table twice, first number by number and then by flying both.
 */
#include "game/CourseFile.h"

#include "game/AutopilotFlight.h"
#include "game/GameState.h"
#include "messaging/MessageBus.h"
#include "support/NullLog.h"

#include "support/FixtureName.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Relative, like the assets and README paths below, so the tests must run from the folder that
// holds them all. The closing slash matters because file names are appended directly.
const std::string badCourses = "tests/game/data/courses/";

// Floats compared by their bits: the file must give the very numbers of the built-in table.
std::uint32_t bitsOf(float value)
{
    // Comparing with == would let -0.0 pass for 0.0 and would fail a NaN against itself; equal
    // bits mean the same float.
    return std::bit_cast<std::uint32_t>(value);
}

void expectSameBits(glm::vec3 read, glm::vec3 builtIn, const std::string& what)
{
    // The label and axis go into the failure text, since the raw bit patterns say nothing about
    // which value differs.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(bitsOf(read[axis]), bitsOf(builtIn[axis])) << what << ", axis " << axis;
}

TEST(CourseFile, TheShippedStandardCourseGivesTheBuiltInFloatsBitForBit)
{
    std::string error;
    const std::optional<Course> course = readCourseFile("assets/courses/standard.toml", error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->id, standardCourse.id);
    EXPECT_EQ(course->name, standardCourse.name);
    expectSameBits(course->start, standardCourse.start, "start");
    EXPECT_EQ(bitsOf(course->startYaw), bitsOf(standardCourse.startYaw)) << "start heading";
    // Stops the test on a different ring count, as the loop indexes both lists by the built-in
    // size.
    ASSERT_EQ(course->rings.size(), standardRings.size());
    for (std::size_t i = 0; i < standardRings.size(); ++i) {
        expectSameBits(course->rings[i].position, standardRings[i].position, "ring " + std::to_string(i + 1));
        EXPECT_EQ(bitsOf(course->rings[i].yaw), bitsOf(standardRings[i].yaw)) << "ring " << i + 1 << "'s yaw";
    }
}

// The flyer's place after every tick of the autopilot's run, from the start to the finish.
std::vector<glm::vec3> autopilotRun(const Course& course)
{
    // The bus is declared first so that it is destroyed last: the game and the autopilot both hold
    // its address.
    MessageBus bus;
    GameState game{&bus, nullLog(), course};
    AutopilotFlight autopilot{&bus, game};
    game.restartRun();
    // Delivers what is already queued, so both flights begin their first tick from the same
    // emptied bus.
    bus.notify();
    std::vector<glm::vec3> places;
    // At most 5000 ticks, with none spent waiting at the start. The callback adds one place per
    // call, so the list's size is the flight's length, and returning true lets the flight go on.
    autopilot.flyRun(5000, 0, [&] {
        places.push_back(game.player().transform().position);
        return true;
    });
    return places;
}

// The same course, so the same flight to the last bit: every tick's place and the finish.
TEST(CourseFile, TheStandardCourseFromItsFileFliesAsTheBuiltInOne)
{
    std::string error;
    const std::optional<Course> course = readCourseFile("assets/courses/standard.toml", error);
    ASSERT_TRUE(course) << error;
    const std::vector<glm::vec3> fromFile = autopilotRun(*course);
    const std::vector<glm::vec3> builtIn = autopilotRun(standardCourse);
    ASSERT_EQ(fromFile.size(), builtIn.size());
    // Equal sizes alone would also hold for two flights that stopped early or two that ran into
    // the 5000 limit; these two bounds rule out both.
    EXPECT_GT(fromFile.size(), 900u) << "a whole run, not a stop at the first ring";
    EXPECT_LT(fromFile.size(), 5000u) << "the run ended";
    for (std::size_t tick = 0; tick < builtIn.size(); ++tick)
        expectSameBits(fromFile[tick], builtIn[tick], "tick " + std::to_string(tick + 1));
}

// The lists mix whole and fractional numbers on purpose, as TOML keeps integers and floats as
// separate types. The angles show the conversion: 90 degrees becomes pi/2, -45.5 becomes about
// -0.794, and 360 stays a full turn of 2 pi instead of wrapping to 0.
TEST(CourseFile, ReadsIntegersAsNumbersAndTurnsDegreesToRadians)
{
    const std::string text = "name = \"Two Rings\"\n"
                             "[start]\nposition = [0, 100, -20]\nheading = 90\n"
                             "[[ring]]\nposition = [10, 100, 40]\nyaw = -45.5\n"
                             "[[ring]]\nposition = [-10.5, 120, 80]\nyaw = 360\n";
    std::string error;
    const std::optional<Course> course = parseCourse(text, "two", "two.toml", error);
    ASSERT_TRUE(course) << error;
    // The id comes from the argument, as the text holds only a name.
    EXPECT_EQ(course->id, "two");
    EXPECT_EQ(course->name, "Two Rings");
    EXPECT_EQ(course->start, glm::vec3(0.0f, 100.0f, -20.0f));
    EXPECT_FLOAT_EQ(course->startYaw, 1.5707964f);
    ASSERT_EQ(course->rings.size(), 2u);
    EXPECT_EQ(course->rings[1].position, glm::vec3(-10.5f, 120.0f, 80.0f));
    EXPECT_FLOAT_EQ(course->rings[0].yaw, -0.79412480f);
    EXPECT_FLOAT_EQ(course->rings[1].yaw, 6.2831855f);
    EXPECT_TRUE(error.empty());
}

// The author's time is read as the float nearest its seconds; a course without one has none.
TEST(CourseFile, ReadsTheAuthorsTimeWhenThereIsOne)
{
    // The placeholder stands above [start] because a TOML key written after a table's head belongs
    // to that table, not to the course.
    const std::string rest = "name = \"Timed\"\n%s[start]\nposition = [0, 100, 0]\nheading = 0\n"
                             "[[ring]]\nposition = [0, 100, 40]\nyaw = 0\n";
    const struct {
        const char* line;
        std::optional<float> seconds;
    } cases[] = {{"author_time = 21.35\n", 21.35f}, {"author_time = 30\n", 30.0f}, {"", std::nullopt}};
    for (const auto& [line, seconds] : cases) {
        std::string text = rest;
        // Swaps the two characters of the placeholder for the case's line; the empty case leaves a
        // text without the key.
        text.replace(text.find("%s"), 2, line);
        std::string error;
        const std::optional<Course> course = parseCourse(text, "timed", "timed.toml", error);
        ASSERT_TRUE(course) << error;
        EXPECT_EQ(course->authorTime, seconds) << line;
    }
}

// A ring's hint is kept as written, in the ring's place; a ring without one has "".
TEST(CourseFile, ReadsEachRingsHint)
{
    // Only the middle ring has a hint, so one stored in the order found, and not by ring, would
    // turn up at index 0.
    const std::string text = "name = \"Hinted\"\n[start]\nposition = [0, 100, 0]\nheading = 0\n"
                             "[[ring]]\nposition = [0, 100, 40]\nyaw = 0\n"
                             "[[ring]]\nposition = [0, 100, 80]\nyaw = 0\nhint = \"Hold W to speed up\"\n"
                             "[[ring]]\nposition = [0, 100, 120]\nyaw = 0\n";
    std::string error;
    const std::optional<Course> course = parseCourse(text, "hinted", "hinted.toml", error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->hintOf(0), "");
    EXPECT_EQ(course->hintOf(1), "Hold W to speed up");
    EXPECT_EQ(course->hintOf(2), "");
    EXPECT_EQ(standardCourse.hintOf(0), "") << "a course without hints";
}

std::string textOf(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream file{path, std::ios::binary};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The README's example of a course file is one the game reads.
TEST(CourseFile, TheReadmesExampleIsAGoodCourse)
{
    const std::string readme = textOf("README.md");
    // The leading line break ties the match to a heading at the start of a line. The first toml
    // block after it is the example.
    const std::size_t section = readme.find("\n## Courses\n");
    ASSERT_NE(section, std::string::npos);
    const std::size_t begin = readme.find("```toml\n", section);
    ASSERT_NE(begin, std::string::npos);
    // 8 is the length of the opening fence with its line break, so the search and the text cut out
    // below both start on the example's first line.
    const std::size_t end = readme.find("```\n", begin + 8);
    ASSERT_NE(end, std::string::npos);
    std::string error;
    const std::optional<Course> course = parseCourse(readme.substr(begin + 8, end - begin - 8), "two", "README", error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->name, "Two Hills");
    EXPECT_EQ(course->rings.size(), 2u);
}

struct BadFile {
    const char* file;
    const char* line; // after "Course '<path>' left out: "
};

class BadCourseFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadCourseFile, IsLeftOutWithOneLineSayingWhereAndWhat)
{
    // An empty file name leaves the path of the folder itself, which must be refused like a
    // missing file.
    const std::string path = badCourses + GetParam().file;
    std::string error;
    EXPECT_FALSE(readCourseFile(path, error));
    // Compares the whole line, so the prefix, the path, the position and the wording are all
    // fixed; rewording a message means changing the table below.
    EXPECT_EQ(error, "Course '" + path + "' left out: " + GetParam().line);
}

// Lines and columns count from 1: in "author_time = 0" the value stands at column 15. A fault in a
// value points at the value, a ring's missing key at the ring, and something absent from the whole
// course has no position. The fixtures' contents and these numbers must change together. The last
// argument turns file names into test names, since GoogleTest refuses dots, hyphens and empty
// names.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCourseFile,
    testing::Values(
        BadFile{"syntax-error.toml",
                "line 1, column 19: Error while parsing string: unescaped control characters "
                "other than TAB (U+0009) are explicitly prohibited."},
        BadFile{"no-name.toml", "the course has no name."},
        BadFile{"table-head-broken.toml",
                "line 2, column 2: a table's name starts with a letter, a digit, '_', '-' or a quote."},
        BadFile{"table-head-dot.toml",
                "line 6, column 3: a table's name starts with a letter, a digit, '_', '-' or a quote."},
        BadFile{"not-ascii.toml",
                "line 3, column 27: a course file is plain ASCII text, as the game's font draws no other letters."},
        BadFile{"name-with-tab.toml",
                "line 1, column 8: the course's name holds a character the game's font cannot draw."},
        BadFile{"yaw-not-a-number.toml", "line 12, column 7: ring 2's yaw is not a number."},
        BadFile{"position-not-finite.toml", "line 7, column 18: ring 1's position is not finite."},
        BadFile{"position-two-numbers.toml", "line 3, column 12: the start's position is not a list of three numbers."},
        BadFile{"heading-two-turns.toml",
                "line 4, column 11: the start's heading is not between -360 and 360 degrees."},
        BadFile{"start-not-a-table.toml", "line 2, column 9: the start is not a table."},
        BadFile{"unknown-key.toml", "line 8, column 1: ring 1 has an unknown key 'yam'."},
        BadFile{"ring-without-yaw.toml", "line 6, column 1: ring 1 has no yaw."},
        BadFile{"outside-dome.toml", "line 11, column 12: ring 2 reaches outside the sky dome (radius 400.0)."},
        BadFile{"rings-touch.toml",
                "line 15, column 12: ring 3 touches ring 1: their centres are 5.0 apart, less than 6.2."},
        BadFile{"start-in-ring.toml", "line 3, column 12: the start is in ring 2: 3.2 from its centre, less than 6.2."},
        BadFile{"no-rings.toml", "the course has no rings."},
        BadFile{"empty-ring-list.toml", "line 2, column 8: the course has no rings."},
        BadFile{"too-many-rings.toml", "line 806, column 1: ring 201 is one too many: a course has at most 200 rings."},
        BadFile{"author-time-zero.toml", "line 2, column 15: the author's time is not above 0 seconds."},
        BadFile{"author-time-negative.toml", "line 2, column 15: the author's time is not above 0 seconds."},
        BadFile{"author-time-text.toml", "line 2, column 15: the author's time is not a number."},
        BadFile{"author-time-not-finite.toml", "line 2, column 15: the author's time is not finite."},
        BadFile{"hint-too-long.toml", "line 8, column 8: ring 1's hint is longer than 60 characters."},
        BadFile{"hint-with-tab.toml",
                "line 8, column 8: ring 1's hint holds a character the game's font cannot draw "
                "(a tab or a line break, say)."},
        BadFile{"missing.toml", "it is not a file."}, BadFile{"", "it is not a file."}),
    [](const testing::TestParamInfo<BadFile>& param) { return fixtureName(param.param.file); });

// The file of one ring too many, without its last ring: the most rings a course may have.
TEST(CourseFile, TakesTheMostRingsACourseMayHave)
{
    std::string text = textOf(badCourses + "too-many-rings.toml");
    // Cuts from the last ring's head to the end of the text, taking 201 rings down to 200. Reusing
    // the refused file puts the two tests on either side of the same limit.
    text.erase(text.rfind("[[ring]]"));
    std::string error;
    const std::optional<Course> course = parseCourse(text, "most", "most.toml", error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->rings.size(), static_cast<std::size_t>(maxCourseRings));
    // Pins the number itself, which the table's message for too many rings also spells out.
    EXPECT_EQ(maxCourseRings, 200);
}

// Whatever the file says, the line stays one line.
TEST(CourseFile, KeepsTheErrorToOneLineWhateverTheFileHolds)
{
    std::string error;
    // Line breaks come from two sides here: inside the quoted key and inside the label given for
    // the file. The label's must come out as '?', as the last check shows.
    EXPECT_FALSE(parseCourse("name = \"A\"\n\"odd\nkey\" = 1\n", "odd", "odd\n.toml", error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(error.starts_with("Course 'odd?.toml' left out: line ")) << error;
}

} // namespace
