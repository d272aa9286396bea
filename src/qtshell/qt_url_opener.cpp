/*
 * Hands a URL to the desktop's handler, ignoring whether it opened.
 */
#include "qtshell/qt_url_opener.h"

#include <QDesktopServices>
#include <QUrl>

void QtUrlOpener::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
