// Runs the program on every folder of examples/, of the real problems in
// test_support/real_problems/ and of the hill-climbed inputs in
// test_support/hill_climbed/, and compares the exit status, standard output
// and "output.txt" with the folder's expected files. The folders are listed
// when the test runs, so a new one is tested at once, and each example must
// be described in both READMEs that list them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/program_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path EXAMPLES = ROUTE_SOLVER_EXAMPLES;
const fs::path REAL_PROBLEMS = ROUTE_SOLVER_REAL_PROBLEMS;
const fs::path HILL_CLIMBED = ROUTE_SOLVER_HILL_CLIMBED;
// The examples' READMEs: the source tree's and the Windows zip's.
const fs::path EXAMPLES_READMES[] = {EXAMPLES / "README.md", ROUTE_SOLVER_WINDOWS_EXAMPLES_README};

// The file's bytes, or nothing when it does not exist.
std::optional<std::string> readIfPresent(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

std::vector<std::string> folderNames(const fs::path& root) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void expectEveryFolderToMatchItsExpectedFiles(const fs::path& root) {
    const std::vector<std::string> names = folderNames(root);
    ASSERT_FALSE(names.empty()) << "no folders in " << root;
    for (const std::string& name : names) {
        SCOPED_TRACE((root.filename() / name).string());
        const fs::path folder = root / name;
        const std::optional<std::string> expectedStatus = readIfPresent(folder / "expected-status");
        if (!expectedStatus) {
            ADD_FAILURE() << "no expected-status";
            continue;
        }

        TemporaryFolder work;
        if (const std::optional<std::string> input = readIfPresent(folder / "input.txt")) {
            work.writeFile("input.txt", *input);
        }
        const ProgramRun run = runIn(work);

        EXPECT_EQ(run.status, std::stoi(*expectedStatus));
        EXPECT_EQ(run.standardOutput, readIfPresent(folder / "expected-stdout").value_or(""));
        EXPECT_EQ(run.outputFile, readIfPresent(folder / "expected-output.txt"));
    }
}

TEST(Examples, EveryFolderMatchesItsExpectedFiles) {
    expectEveryFolderToMatchItsExpectedFiles(EXAMPLES);
}

TEST(Examples, EveryFolderIsDescribedInEachReadme) {
    for (const fs::path& readme : EXAMPLES_READMES) {
        SCOPED_TRACE(readme.string());
        const std::optional<std::string> text = readIfPresent(readme);
        ASSERT_TRUE(text.has_value());
        // A row begins with the folder's name: "| `name` |" in Markdown,
        // "  name " in plain text.
        for (const std::string& name : folderNames(EXAMPLES)) {
            const bool hasRow = text->find("\n| `" + name + "` |") != std::string::npos ||
                                text->find("\n  " + name + " ") != std::string::npos;
            EXPECT_TRUE(hasRow) << name << " has no row";
        }
    }
}

TEST(RealProblems, EveryFolderMatchesItsExpectedFiles) {
    expectEveryFolderToMatchItsExpectedFiles(REAL_PROBLEMS);
}

TEST(HillClimbed, EveryFolderMatchesItsExpectedFiles) {
    expectEveryFolderToMatchItsExpectedFiles(HILL_CLIMBED);
}

}  // namespace
