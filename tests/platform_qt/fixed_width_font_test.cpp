#include "platform/qt/fixed_width_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <optional>

#include "platform_qt/qt_test_application.h"

namespace tesselor::platform::qt {
namespace {

using tesselor::testing::TestApplication;

constexpr int kPointSize = 13;

// The advances of a narrow letter, a wide letter, a digit and the space, as this machine draws
// them.
struct Widths {
  int i, w, m, zero, space;
  bool AllEqual() const { return i == w && i == m && i == zero && i == space; }
};

Widths Measure(const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')),
          metrics.horizontalAdvance(QLatin1Char('M')), metrics.horizontalAdvance(QLatin1Char('0')),
          metrics.horizontalAdvance(QLatin1Char(' '))};
}

// The first installed family, as resolved, whose glyphs do (or do not) have one width. Which
// families a machine has varies; fontconfig itself needs at least one monospaced font.
std::optional<QString> FindFamily(bool oneWidth) {
  for (const QString& family : QFontDatabase::families()) {
    const QFont font(family, kPointSize);
    if (QFontInfo(font).family() != family) continue;  // an alias or a substitute
    const Widths widths = Measure(font);
    if (oneWidth ? widths.AllEqual() : widths.i != widths.w) return family;
  }
  return std::nullopt;
}

class FixedWidthFontTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
};

TEST_F(FixedWidthFontTest, TellsMonospacedFromProportionalByTheGlyphs) {
  const std::optional<QString> mono = FindFamily(true);
  ASSERT_TRUE(mono.has_value());
  EXPECT_TRUE(HasOneWidth(QFont(*mono, kPointSize))) << mono->toStdString();
  // Whatever Qt's fixed-pitch flag says: fontconfig reports Noto Sans Mono as proportional.
  for (const QString& family : QFontDatabase::families()) {
    const QFont font(family, kPointSize);
    const Widths widths = Measure(font);
    if (widths.i != widths.w) {
      EXPECT_FALSE(HasOneWidth(font)) << family.toStdString();
    } else if (widths.AllEqual()) {
      EXPECT_TRUE(HasOneWidth(font)) << family.toStdString();
    }
  }
}

TEST_F(FixedWidthFontTest, KeepsThePreferredFontWhenItHasOneWidth) {
  const std::optional<QString> mono = FindFamily(true);
  ASSERT_TRUE(mono.has_value());
  const QFont chosen = FirstFixedWidthFont(QFont(*mono, kPointSize), {QStringLiteral("monospace")});
  EXPECT_EQ(QFontInfo(chosen).family(), *mono);
  EXPECT_EQ(chosen.pointSize(), kPointSize);
}

TEST_F(FixedWidthFontTest, PassesOverAProportionalFontToTheFirstFamilyWithOneWidth) {
  const std::optional<QString> proportional = FindFamily(false);
  const std::optional<QString> mono = FindFamily(true);
  if (!proportional) GTEST_SKIP() << "no proportional font on this machine";
  ASSERT_TRUE(mono.has_value());
  const QFont chosen =
      FirstFixedWidthFont(QFont(*proportional, kPointSize), {*proportional, *mono});
  EXPECT_EQ(QFontInfo(chosen).family(), *mono);
  EXPECT_EQ(chosen.pointSize(), kPointSize);
  EXPECT_TRUE(Measure(chosen).AllEqual());
}

TEST_F(FixedWidthFontTest, KeepsThePreferredFontWhenNoFamilyHasOneWidth) {
  const std::optional<QString> proportional = FindFamily(false);
  if (!proportional) GTEST_SKIP() << "no proportional font on this machine";
  const QFont preferred(*proportional, kPointSize);
  const QFont chosen = FirstFixedWidthFont(preferred, {*proportional});
  EXPECT_EQ(QFontInfo(chosen).family(), *proportional);
}

TEST_F(FixedWidthFontTest, TheProgramsChoiceHasOneWidthOnThisMachine) {
  const Widths widths = Measure(FixedWidthFont());
  EXPECT_GT(widths.i, 0);
  EXPECT_TRUE(widths.AllEqual()) << QFontInfo(FixedWidthFont()).family().toStdString();
}

}  // namespace
}  // namespace tesselor::platform::qt
