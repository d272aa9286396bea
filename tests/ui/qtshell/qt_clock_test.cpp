/*
 * Tests QtClock::DateTimeText, which writes the locale's short date, a space, and the long time,
 * and drops the time when it is exactly midnight.
 */
#include "qtshell/qt_clock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

namespace {

TEST(QtClock, WritesTheLocalesShortDateAndLongTimeButNoTimeAtMidnight) {
  const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
  const QDate day(2024, 5, 24);
  const QDateTime afternoon(day, QTime(14, 3, 7));
  EXPECT_EQ(QtClock::DateTimeText(afternoon, locale),
            locale.toString(day, QLocale::ShortFormat) + QLatin1Char(' ') +
                locale.toString(QTime(14, 3, 7), QLocale::LongFormat));
  // startsWith is used because the long format may append more, such as a zone, after the seconds.
  EXPECT_TRUE(
      QtClock::DateTimeText(afternoon, locale).startsWith(QStringLiteral("24/05/2024 14:03:07")));
  // Only exactly 00:00:00 drops the time; one second later, the time is shown again.
  EXPECT_EQ(QtClock::DateTimeText(QDateTime(day, QTime(0, 0)), locale),
            QStringLiteral("24/05/2024"));
  EXPECT_TRUE(QtClock::DateTimeText(QDateTime(day, QTime(0, 0, 1)), locale)
                  .startsWith(QStringLiteral("24/05/2024 00:00:01")));
}

}  // namespace
