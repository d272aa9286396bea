#pragma once

// The program's clock: the operating system's tick count and the local date and time in
// the user's locale.

#include <QString>

#include "common/system_clock.h"

class QDateTime;
class QLocale;

class QtClock final : public SystemClock {
 public:
  std::string LocalDateTimeText() const override;

  // `time` in `locale`'s short date and long time; at exactly midnight the date alone.
  static QString DateTimeText(const QDateTime& time, const QLocale& locale);
};
