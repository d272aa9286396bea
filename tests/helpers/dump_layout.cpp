// The desktop's screens as data, for the browser edition: every named control of each screen
// with its kind, its place in the window's client area, its caption and its colours, read
// from the real widgets. Started as
//   kx_dump_layout OUT_JSON [PICTURE_FOLDER]
// it writes the session ABC (password "secret") into a temporary working folder, builds the
// program on it, and walks the screens in turn as a student sees them just after signing in
// (the supervisor screen as a supervisor sees it). With a picture folder it also saves a
// picture of each screen there (screen-N.png), to set beside the browser's.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>

#include "app/program.h"
#include "qtshell/program_font.h"
#include "qtshell/screen_window.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "shell/navigator.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"

namespace {

constexpr ScreenId kScreens[] = {
    kSplashScreen,        kSessionControlScreen, kStockSolutionScreen, kSamplePreparationScreen,
    kPhotonCounterScreen, kDecayAnalysisScreen,  kExportScreen,        kSupervisorScreen};

QString ColourName(const QColor& colour) {
  return colour.name(QColor::HexRgb);
}

// The kind of a control as the browser builds it.
QString Kind(const QWidget& widget) {
  if (qobject_cast<const QPushButton*>(&widget)) return QStringLiteral("button");
  if (qobject_cast<const QRadioButton*>(&widget)) return QStringLiteral("radio");
  if (qobject_cast<const QCheckBox*>(&widget)) return QStringLiteral("checkbox");
  if (qobject_cast<const QComboBox*>(&widget)) return QStringLiteral("list");
  if (qobject_cast<const QLineEdit*>(&widget)) return QStringLiteral("entry");
  if (qobject_cast<const QGroupBox*>(&widget)) return QStringLiteral("group");
  if (qobject_cast<const QProgressBar*>(&widget)) return QStringLiteral("progress");
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    return label->pixmap().isNull() ? QStringLiteral("label") : QStringLiteral("picture");
  if (qobject_cast<const QFrame*>(&widget)) return QStringLiteral("frame");
  const QString className = QString::fromLatin1(widget.metaObject()->className());
  if (className == QLatin1String("StepArrows")) return QStringLiteral("arrows");
  if (className == QLatin1String("IndicatorShape")) return QStringLiteral("indicator");
  if (className.endsWith(QLatin1String("PaintBox"))) return QStringLiteral("paint");
  return QStringLiteral("other:") + className;
}

QJsonObject Control(const QWidget& window, const QWidget& widget) {
  QJsonObject control;
  control[QStringLiteral("name")] = widget.objectName();
  control[QStringLiteral("kind")] = Kind(widget);
  const QPoint origin = widget.mapTo(&window, QPoint(0, 0));
  control[QStringLiteral("left")] = origin.x();
  control[QStringLiteral("top")] = origin.y();
  control[QStringLiteral("width")] = widget.width();
  control[QStringLiteral("height")] = widget.height();
  const QWidget* parent = widget.parentWidget();
  if (parent != nullptr && parent != &window && !parent->objectName().isEmpty())
    control[QStringLiteral("parent")] = parent->objectName();
  control[QStringLiteral("visible")] = widget.isVisibleTo(&window);
  control[QStringLiteral("enabled")] = widget.isEnabled();
  control[QStringLiteral("tabStop")] = (widget.focusPolicy() & Qt::TabFocus) != 0;
  QString text;
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    text = label->text();
    control[QStringLiteral("align")] =
        (label->alignment() & Qt::AlignHCenter) ? QStringLiteral("center")
        : (label->alignment() & Qt::AlignRight) ? QStringLiteral("right")
                                                : QStringLiteral("left");
  }
  if (const auto* entry = qobject_cast<const QLineEdit*>(&widget)) {
    text = entry->text();
    control[QStringLiteral("readOnly")] = entry->isReadOnly();
    control[QStringLiteral("password")] = entry->echoMode() == QLineEdit::Password;
    control[QStringLiteral("align")] =
        (entry->alignment() & Qt::AlignHCenter) ? QStringLiteral("center")
        : (entry->alignment() & Qt::AlignRight) ? QStringLiteral("right")
                                                : QStringLiteral("left");
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) text = group->title();
  if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
    QJsonArray items;
    for (int i = 0; i < list->count(); ++i) items.append(list->itemText(i));
    control[QStringLiteral("items")] = items;
    control[QStringLiteral("selected")] = list->currentIndex();
  }
  if (const auto* bar = qobject_cast<const QProgressBar*>(&widget)) {
    control[QStringLiteral("minimum")] = bar->minimum();
    control[QStringLiteral("maximum")] = bar->maximum();
  }
  if (const auto* box = qobject_cast<const QAbstractButton*>(&widget); box && box->isCheckable())
    control[QStringLiteral("checked")] = box->isChecked();
  control[QStringLiteral("text")] = text;
  // Only colours that differ from the window's plain text are the form's own choice.
  const QColor colour = widget.palette().color(QPalette::Active, QPalette::WindowText);
  if (colour != QApplication::palette().color(QPalette::Active, QPalette::WindowText))
    control[QStringLiteral("colour")] = ColourName(colour);
  const QColor textColour = widget.palette().color(QPalette::Active, QPalette::Text);
  if (textColour != QApplication::palette().color(QPalette::Active, QPalette::Text))
    control[QStringLiteral("textColour")] = ColourName(textColour);
  if (widget.font() != window.font()) {
    control[QStringLiteral("fontPixels")] = QFontInfo(widget.font()).pixelSize();
    control[QStringLiteral("bold")] = widget.font().bold();
  }
  return control;
}

QJsonObject Screen(ScreenWindow& window, ScreenId id) {
  QJsonObject screen;
  screen[QStringLiteral("id")] = id;
  screen[QStringLiteral("form")] = window.objectName();
  screen[QStringLiteral("caption")] = window.windowTitle();
  screen[QStringLiteral("width")] = window.width();
  screen[QStringLiteral("height")] = window.height();
  screen[QStringLiteral("background")] = ColourName(window.palette().color(QPalette::Window));
  // The font as the labels set it: its pixel size and the distance from line to line.
  screen[QStringLiteral("fontPixels")] = QFontInfo(window.font()).pixelSize();
  screen[QStringLiteral("lineSpacing")] = QFontMetrics(window.font()).lineSpacing();
  QJsonArray controls;
  // Children in creation order, which is the order they are painted in.
  const QList<QWidget*> widgets = window.findChildren<QWidget*>();
  int unnamedFrames = 0;
  for (const QWidget* widget : widgets) {
    // The sunken frames behind groups of controls have no form name: named here in order.
    if (widget->objectName().isEmpty() && widget->parentWidget() == &window &&
        widget->metaObject() == &QFrame::staticMetaObject) {
      QJsonObject frame = Control(window, *widget);
      frame[QStringLiteral("name")] = QStringLiteral("Frame%1").arg(++unnamedFrames);
      controls.append(frame);
      continue;
    }
    // The focus outline follows the focus; the browser draws its own.
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
        widget->objectName() == QLatin1String("FocusOutline"))
      continue;
    controls.append(Control(window, *widget));
  }
  screen[QStringLiteral("controls")] = controls;
  return screen;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: kx_dump_layout OUT_JSON [PICTURE_FOLDER]\n";
    return 2;
  }
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("Kalvirotexen"));
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);

  TempWorkDir work;
  WriteTestSession(work.Path());
  ScriptedRandom random;
  FakeMessages messages;
  Program program(TestProgramOptions(work.Path(), random, &messages));
  program.Start();
  TFRMSP& splash = program.Splash();
  splash.Timer1->stop();

  QJsonArray screens;
  for (const ScreenId id : kScreens) {
    if (id == kSplashScreen) {
      // Half way, as a student sees it most of the time.
      for (int i = 0; i < 25; ++i) {
        splash.Timer1Timer();
        splash.Timer1->stop();
      }
    } else if (splash.isVisible()) {
      do splash.Timer1Timer();
      while (splash.Timer1->isActive());
      auto& panel = static_cast<TFRMSC&>(program.Screen(kSessionControlScreen));
      for (const auto& [entry, text] :
           {std::pair<QLineEdit*, const char*>{panel.Edit1, "ABC"},
            std::pair<QLineEdit*, const char*>{panel.Edit2, "secret"}}) {
        entry->setFocus();
        QTest::keyClicks(entry, QString::fromLatin1(text));
        QTest::keyClick(entry, Qt::Key_Return);
      }
    }
    if (id != kSplashScreen) program.Navigation().ShowScreen(id);
    ScreenWindow& window = program.Screen(id);
    if (!QTest::qWaitForWindowExposed(&window, 30000))
      std::cerr << "screen " << id << " never exposed\n";
    QCoreApplication::processEvents();
    screens.append(Screen(window, id));
    if (argc == 3) {
      // The pictures of the form (the splash screen's logo) as the browser shows them.
      for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
          label->pixmap().save(
              QString::fromLocal8Bit(argv[2]) +
              QStringLiteral("/picture-%1-%2.png").arg(window.objectName(), label->objectName()));
      const QString picture =
          QString::fromLocal8Bit(argv[2]) + QStringLiteral("/screen-%1.png").arg(id);
      window.grab().save(picture);
    }
  }
  QJsonObject layout;
  layout[QStringLiteral("screens")] = screens;
  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::cerr << "cannot write " << argv[1] << '\n';
    return 1;
  }
  out.write(QJsonDocument(layout).toJson(QJsonDocument::Indented));
  return 0;
}
