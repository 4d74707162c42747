#include "game/CourseLibrary.h"

#include "game/GameState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string library = "tests/game/data/library/";

std::vector<std::string> idsOf(const CourseLibrary& courses)
{
    std::vector<std::string> ids;
    for (const Course& course : courses.courses())
        ids.push_back(course.id);
    return ids;
}

std::vector<std::string> linesOf(const std::ostringstream& log)
{
    std::istringstream text{log.str()};
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// The shipped folder sorted with "standard" first, then the player's; a bad file, a player's
// course that takes a shipped id and a course with a ring no flyer can reach are reported and left
// out, other files are not courses.
TEST(CourseLibrary, ReadsTheFoldersInOrderAndLeavesOutBadFilesAndTakenIds)
{
    std::ostringstream log;
    const CourseLibrary courses{{library + "shipped", library + "missing", library + "player"}, log};
    EXPECT_EQ(idsOf(courses), (std::vector<std::string>{"standard", "alpha", "zeta", "mine"}));
    EXPECT_EQ(linesOf(log),
              (std::vector<std::string>{"Course '" + library +
                                            "shipped/broken.toml' left out: line 4, column 11: the start's heading is "
                                            "not a number.",
                                        "Course '" + library +
                                            "player/alpha.toml' left out: the course 'alpha' comes already from '" +
                                            library + "shipped/alpha.toml'.",
                                        "Course '" + library +
                                            "player/hairpin.toml' left out: ring 1 lies 14.97 units inside the "
                                            "tightest turn from ring 0."}));
    ASSERT_NE(courses.find("alpha"), nullptr);
    EXPECT_EQ(courses.find("alpha")->name, "Alpha Hop") << "the shipped one stays";
    EXPECT_EQ(courses.find("mine")->name, "Mine");
    EXPECT_EQ(courses.find("broken"), nullptr);
}

TEST(CourseLibrary, WithoutAnyCourseToReadFliesTheBuiltInOneAndSaysSo)
{
    std::ostringstream log;
    const CourseLibrary courses{{"tests/game/data/courses", library + "missing"}, log};
    ASSERT_EQ(idsOf(courses), std::vector<std::string>{"standard"});
    EXPECT_EQ(courses.courses().front().rings.size(), standardRings.size());
    const std::vector<std::string> lines = linesOf(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "No course could be read; flying the built-in course 'Sky Spiral'.");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("Course 'tests/game/data/courses/")) << lines[i];
}

TEST(CourseLibrary, AMissingFolderIsNoErrorAndTheShippedCoursesComeAlone)
{
    std::ostringstream log;
    const CourseLibrary courses{{"assets/courses", library + "missing"}, log};
    EXPECT_EQ(idsOf(courses),
              (std::vector<std::string>{"standard", "corkscrew-column", "falcon-stoop", "gate-slalom", "lazy-eight"}));
    EXPECT_EQ(courses.courses().front().name, "Sky Spiral");
    EXPECT_EQ(log.str(), "");
}

// A course with an author's time gets the run beside it; a bad run is reported and its course
// keeps its time without a run; a course without an author's time gets no run at all.
TEST(CourseLibrary, ReadsTheAuthorsRunBesideACourseWithAnAuthorsTime)
{
    std::ostringstream log;
    const CourseLibrary courses{{library + "runs"}, log};
    // The folder has no standard.toml: the built-in course stands in for it.
    EXPECT_EQ(idsOf(courses), (std::vector<std::string>{"standard", "dash", "glide", "hop", "lone"}));
    EXPECT_EQ(linesOf(log),
              (std::vector<std::string>{
                  "Course '" + library +
                      "runs/dash.run' has no author ghost: it holds 3 ring times for "
                      "the course's 2 rings.",
                  "Course '" + library + "runs/lone.run' has no author ghost: the file is missing.",
                  "The built-in course 'Sky Spiral' stands in for '" + library + "runs/standard.toml'."}));
    EXPECT_EQ(courses.find("lone")->authorTime, 1.5f) << "an author's time without a run keeps its medals";

    const Course& hop = *courses.find("hop");
    EXPECT_EQ(hop.authorTime, 0.05f);
    ASSERT_TRUE(hop.authorRun.holdsRun());
    EXPECT_EQ(hop.authorRun.tickCount(), 3);
    EXPECT_EQ(hop.authorRun.ringTimes(), (std::vector<float>{1.0f / 30.0f, 0.05f}));
    EXPECT_EQ(hop.authorRun.transformAt(3).position, glm::vec3(0.0f, 100.0f, -3.0f));

    const Course& dash = *courses.find("dash");
    EXPECT_EQ(dash.authorTime, 1.5f) << "the medals stay";
    EXPECT_FALSE(dash.authorRun.holdsRun());

    const Course& glide = *courses.find("glide");
    EXPECT_EQ(glide.authorTime, std::nullopt);
    EXPECT_FALSE(glide.authorRun.holdsRun()) << "no author's time, no author ghost";
}

// The shipped courses come with their author's times and runs.
TEST(CourseLibrary, EveryShippedCourseHasItsAuthorsRun)
{
    std::ostringstream log;
    const CourseLibrary courses{{"assets/courses"}, log};
    EXPECT_EQ(log.str(), "");
    for (const Course& course : courses.courses()) {
        ASSERT_TRUE(course.authorTime) << course.id;
        ASSERT_TRUE(course.authorRun.holdsRun()) << course.id;
        EXPECT_EQ(static_cast<float>(course.authorRun.tickCount()) / GameState::ticksPerSecond, *course.authorTime)
            << course.id;
        EXPECT_EQ(course.authorRun.ringTimes().size(), course.rings.size()) << course.id;
        EXPECT_EQ(course.authorRun.ringTimes().back(), *course.authorTime) << course.id;
    }
}

// A shipped folder and a player's of the test's own, removed at its end.
class OwnFolders : public testing::Test {
protected:
    OwnFolders()
    {
        std::filesystem::create_directories(shipped);
        std::filesystem::create_directories(player);
    }
    ~OwnFolders() override { std::filesystem::remove_all(root); }

    static void copy(const std::string& from, const std::filesystem::path& to)
    {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }

    // A table's case is named "Case/param": one folder of its own all the same.
    static std::string testName()
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vovu5-courselibrary-" + std::to_string(getpid()) + "-" + testName());
    const std::filesystem::path shipped = root / "courses";
    const std::filesystem::path player = root / "player";
};

// A course that says 10 s beside the standard course's run of 15.98 s keeps its time, and with it
// its medals, without the run: the ghost and the splits would follow another time than the medals.
TEST_F(OwnFolders, ARunThatDisagreesWithItsCoursesAuthorTimeIsLeftOutInOneLine)
{
    std::ifstream shippedText{"assets/courses/standard.toml"};
    std::string text{std::istreambuf_iterator<char>{shippedText}, {}};
    const std::size_t line = text.find("author_time = ");
    ASSERT_NE(line, std::string::npos);
    text.replace(line, text.find('\n', line) - line, "author_time = 10.0");
    std::ofstream{shipped / "standard.toml"} << text;
    copy("assets/courses/standard.run", shipped / "standard.run");

    std::ostringstream log;
    const CourseLibrary courses{{shipped}, log};
    EXPECT_EQ(idsOf(courses), std::vector<std::string>{"standard"});
    EXPECT_EQ(linesOf(log),
              std::vector<std::string>{"Course '" + (shipped / "standard.run").string() +
                                       "' has no author ghost: its run takes 15.983 s where the "
                                       "course's author time is 10.000 s."});
    EXPECT_EQ(courses.courses().front().authorTime, 10.0f);
    EXPECT_FALSE(courses.courses().front().authorRun.holdsRun());
}

// Without a usable standard.toml in the shipped folder the built-in course stands in, first and as
// "standard", without an author's time or run (not even the run beside a refused file), and one
// line says so; a player's "standard" cannot take its place.
struct StandIn {
    const char* name;
    std::vector<std::pair<std::string, std::string>> shippedFiles; // as name, from
    std::vector<std::pair<std::string, std::string>> playerFiles;
    std::vector<std::string> ids;
    std::vector<std::string> lines; // "{shipped}" and "{player}" for the folders
};

void PrintTo(const StandIn& standIn, std::ostream* out)
{
    *out << standIn.name;
}

class StandInCourse : public OwnFolders, public testing::WithParamInterface<StandIn> {
protected:
    std::string placed(std::string line) const
    {
        for (const auto& [mark, folder] : {std::pair{"{shipped}", shipped}, {"{player}", player}})
            if (const std::size_t at = line.find(mark); at != std::string::npos)
                line.replace(at, std::string{mark}.size(), folder.string());
        return line;
    }
};

TEST_P(StandInCourse, IsTheBuiltInStandardCourseFirst)
{
    for (const auto& [name, from] : GetParam().shippedFiles)
        copy(from, shipped / name);
    for (const auto& [name, from] : GetParam().playerFiles)
        copy(from, player / name);
    std::ostringstream log;
    const CourseLibrary courses{{shipped, player}, log};
    EXPECT_EQ(idsOf(courses), GetParam().ids);
    std::vector<std::string> lines;
    for (const std::string& line : GetParam().lines)
        lines.push_back(placed(line));
    EXPECT_EQ(linesOf(log), lines);
    const Course& first = courses.courses().front();
    EXPECT_EQ(first.name, standardCourse.name);
    EXPECT_EQ(first.rings.size(), standardRings.size());
    EXPECT_EQ(first.authorTime, std::nullopt);
    EXPECT_FALSE(first.authorRun.holdsRun());
}

const std::string standInLine = "The built-in course 'Sky Spiral' stands in for '{shipped}/standard.toml'.";

INSTANTIATE_TEST_SUITE_P(
    Table, StandInCourse,
    testing::Values(
        StandIn{"missing", {{"alpha.toml", library + "shipped/alpha.toml"}}, {}, {"standard", "alpha"}, {standInLine}},
        StandIn{"refused",
                {{"standard.toml", library + "shipped/broken.toml"},
                 {"standard.run", "assets/courses/standard.run"},
                 {"alpha.toml", library + "shipped/alpha.toml"}},
                {{"mine.toml", library + "player/mine.toml"}},
                {"standard", "alpha", "mine"},
                {"Course '{shipped}/standard.toml' left out: line 4, column 11: the start's heading is not a number.",
                 standInLine}},
        StandIn{"taken_by_a_player",
                {{"alpha.toml", library + "shipped/alpha.toml"}},
                {{"standard.toml", library + "shipped/standard.toml"}},
                {"standard", "alpha"},
                {"Course '{player}/standard.toml' left out: the course 'standard' comes already from the game's "
                 "built-in course.",
                 standInLine}},
        StandIn{"nothing_else",
                {{"standard.toml", library + "shipped/broken.toml"}},
                {},
                {"standard"},
                {"Course '{shipped}/standard.toml' left out: line 4, column 11: the start's heading is not a number.",
                 "No course could be read; flying the built-in course 'Sky Spiral'."}}),
    [](const testing::TestParamInfo<StandIn>& param) { return std::string{param.param.name}; });

} // namespace
