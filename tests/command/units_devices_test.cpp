// The logical units with names that are no plain files and with writes that
// fail: only a regular file is ever removed; one file under two spellings is
// one file; a failed write is marked, answered with an error, and handed out
// once to be reported, also after its unit was closed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "engine/command/units.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::TempDir;

class UnitsDevices : public nuvek_test::EngineTest {
 protected:
  static mode_t typeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
  }
  // The full device: made in the test's directory as root, else the
  // system's (which only root could remove).
  std::string fullDevice() const {
    if (geteuid() != 0) return "/dev/full";
    const std::string path = dir_.path() + "/full";
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 ? path : "";
  }
  static constexpr int kUnit = 60, kOther = 61;
};

TEST_F(UnitsDevices, OnlyARegularFileIsRemovedWhenAUnitIsClosedWithDelete) {
  dir_.write("plain.txt", "old\n");
  dir_.write("target.txt", "kept\n");
  ASSERT_EQ(symlink("target.txt", (dir_.path() + "/link").c_str()), 0);
  ASSERT_EQ(mkfifo((dir_.path() + "/pipe").c_str(), 0666), 0);
  struct Case {
    std::string name;  // as given to the unit
    mode_t after;      // the type of the name after the close (0: gone)
  };
  const std::string odd = "/." + dir_.path() + "//./";
  const Case cases[] = {{"plain.txt", 0},
                        {odd + "link", S_IFLNK},
                        {"link", S_IFLNK},
                        {odd + "pipe", S_IFIFO},
                        {"./pipe", S_IFIFO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(lu::openUnit(kUnit, c.name, LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
    EXPECT_EQ(lu::closeUnit(kUnit, true), 0);
    const std::string plain = c.name.substr(c.name.rfind('/') + 1);
    EXPECT_EQ(typeOf(dir_.path() + "/" + plain), c.after);
  }
  EXPECT_EQ(dir_.read("target.txt"), "kept\n");
}

TEST_F(UnitsDevices, AReplacedLinkIsEmptiedThroughIt) {
  dir_.write("target.txt", std::string(5000, 'x'));
  ASSERT_EQ(symlink("target.txt", (dir_.path() + "/link").c_str()), 0);
  ASSERT_EQ(lu::openUnit(kUnit, "link", LuStatus::REPLACE, LuForm::FORMATTED), 0);
  ASSERT_EQ(lu::writeRecord(kUnit, "new", 3), 0);
  ASSERT_EQ(lu::closeUnit(kUnit, false), 0);
  EXPECT_EQ(typeOf(dir_.path() + "/link"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(dir_.read("target.txt"), "new\n");
}

TEST_F(UnitsDevices, OneFileUnderTwoSpellingsIsOneFile) {
  dir_.write("a.txt", "");
  ASSERT_EQ(lu::openUnit(kUnit, "a.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(lu::openUnit(kOther, "/." + dir_.path() + "//./a.txt", LuStatus::OLD, LuForm::FORMATTED),
            LU_ERR_CONNECTED);
  char full[256];
  ASSERT_TRUE(lu::fullName(kUnit, full, 256));
  const std::string expected = dir_.path() + "/a.txt";
  EXPECT_EQ(std::string(full, expected.size()), expected);
  // A device serves several units at once.
  ASSERT_EQ(lu::openUnit(kOther, "//dev/./null", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(lu::openUnit(kOther + 1, "/dev/null", LuStatus::OLD, LuForm::FORMATTED), 0);
}

TEST_F(UnitsDevices, AFailedWriteIsMarkedAndHandedOutOnce) {
  const std::string full = fullDevice();
  ASSERT_FALSE(full.empty());
  struct Case {
    const char* what;
    LuForm form;
    bool closeFirst;  // the unit is closed before the failure is taken
  };
  for (const Case& c : {Case{"text", LuForm::FORMATTED, false}, Case{"binary", LuForm::UNFORMATTED, false},
                        Case{"text, closed", LuForm::FORMATTED, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(lu::openUnit(kUnit, full, LuStatus::REPLACE, c.form), 0);
    EXPECT_FALSE(lu::writeFailed(kUnit));
    const char record[] = "0123456789";
    const int written = c.form == LuForm::FORMATTED ? lu::writeRecord(kUnit, record, 10)
                                                    : lu::writeBinary(kUnit, record, 10);
    EXPECT_EQ(written, LU_ERR_IO);
    EXPECT_TRUE(lu::writeFailed(kUnit));
    EXPECT_EQ(lu::flushUnit(kUnit), LU_ERR_IO);
    if (c.closeFirst) {
      EXPECT_EQ(lu::closeUnit(kUnit, false), LU_ERR_IO);
    }
    std::string name;
    ASSERT_TRUE(lu::takeWriteFailure(name));
    EXPECT_EQ(name, full);
    EXPECT_FALSE(lu::takeWriteFailure(name));
    if (!c.closeFirst) {
      EXPECT_EQ(lu::closeUnit(kUnit, false), LU_ERR_IO);
    }
    EXPECT_FALSE(lu::takeWriteFailure(name));
  }
  // A write that reaches its file marks nothing.
  ASSERT_EQ(lu::openUnit(kUnit, "fine.txt", LuStatus::REPLACE, LuForm::FORMATTED), 0);
  EXPECT_EQ(lu::writeRecord(kUnit, "fine", 4), 0);
  EXPECT_EQ(lu::closeUnit(kUnit, false), 0);
  std::string name;
  EXPECT_FALSE(lu::takeWriteFailure(name));
}

}  // namespace
