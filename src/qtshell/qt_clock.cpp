/*
 * Formats the current time with the system locale, using a short date and a long time.
 */
#include "qtshell/qt_clock.h"

#include <QDateTime>
#include <QLocale>

std::string QtClock::LocalDateTimeText() const {
  return DateTimeText(QDateTime::currentDateTime(), QLocale::system()).toStdString();
}

QString QtClock::DateTimeText(const QDateTime& time, const QLocale& locale) {
  QString text = locale.toString(time.date(), QLocale::ShortFormat);
  // Only 00:00:00.000 matches; one millisecond later the time is shown too.
  if (time.time() == QTime(0, 0)) return text;
  return text + QLatin1Char(' ') + locale.toString(time.time(), QLocale::LongFormat);
}
