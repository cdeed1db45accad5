// One running copy per save folder.
#include "runtime/SaveFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;
using Outcome = SaveFolderLock::Outcome;

TEST(SaveFolderLock, ASecondCopyIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    auto first = SaveFolderLock::acquire(dir.path());
    ASSERT_EQ(first.outcome, Outcome::Locked) << first.problem;
    ASSERT_TRUE(first.lock);
    // flock locks belong to an open of the folder, so a second open in this process stands
    // for a second copy of the game.
    auto second = SaveFolderLock::acquire(dir.path());
    EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
    EXPECT_FALSE(second.lock);
    EXPECT_THAT(second.problem, HasSubstr("already running"));
    EXPECT_THAT(second.problem, HasSubstr(dir.path()));
    first.lock.reset();
    auto third = SaveFolderLock::acquire(dir.path());
    EXPECT_EQ(third.outcome, Outcome::Locked) << third.problem;
    EXPECT_FALSE(dir.exists("save.lock")) << "the lock needs no file of its own";
}

TEST(SaveFolderLock, AFolderThatCannotBeOpenedSaysWhy) {
    TempDir dir;
    dir.write("file", "not a folder");
    struct Case {
        std::string folder;
        const char* reason;
    };
    const Case cases[] = {
        {dir.file("missing"), "No such file or directory"},
        {dir.file("file"), "Not a directory"},
    };
    for (const Case& c : cases) {
        auto r = SaveFolderLock::acquire(c.folder);
        EXPECT_EQ(r.outcome, Outcome::Failed) << c.folder;
        EXPECT_THAT(r.problem, HasSubstr(c.reason));
        EXPECT_THAT(r.problem, HasSubstr(c.folder));
    }
}

}  // namespace
}  // namespace rt::test
