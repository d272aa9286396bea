/*
 * Sets the application-wide font: Tahoma at 8 points when Wine's Tahoma file is installed,
 * otherwise a generic sans family.
 */
#include "qtshell/program_font.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

void ApplyProgramFont(QApplication& application) {
  QString family = QStringLiteral("Sans Serif");
  const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
  if (QFile::exists(tahoma)) {
    const int id = QFontDatabase::addApplicationFont(tahoma);
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    // A failed registration gives no families, so the fallback family stays.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) family = families.first();
  }
  QFont font(family);
  font.setPointSize(8);
  font.setStyleHint(QFont::SansSerif);
  application.setFont(font);
}
