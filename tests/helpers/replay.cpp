// Plays a scripted student session through the real desktop screens, for comparing the files
// of the browser edition with the desktop's: the same script, seed and clock give the same
// session file and report. Started as
//   kx_replay WORKDIR SCRIPT SEED CLOCK_TEXT REPORT_PATH
// with the session file already in WORKDIR/Sessions. SCRIPT is a JSON array of steps, each
// acting on the screen on show by the controls' form names:
//   {"type": [NAME, TEXT]}    the entry's text replaced by TEXT, typed key by key
//   {"enter": [NAME, TEXT]}   the same, then Enter
//   {"click": NAME}           a mouse click on the control
//   {"choose": [NAME, ITEM]}  the list's item chosen, as a user picks it
//   {"check": [NAME, TICKED]} the check box or radio button clicked unless it already is so
//   {"timer": N}              the screen's timer handler run N times
//   {"show": [NAME, ...]}     prints the controls' texts (for writing scripts)
// With KX_REPLAY_SUPERVISOR=1 it runs in supervisor mode. Message boxes are answered No and
// printed; the save dialog answers REPORT_PATH. Each step prints one line: the screen on show after
// it and the messages it showed.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <string>

#include "app/program.h"
#include "common/uniform_random_source.h"
#include "qtshell/program_font.h"
#include "qtshell/screen_window.h"
#include "screens/photon_counter/tfrmtc.h"
#include "screens/sample_preparation/tfrmmx.h"
#include "screens/splash/tfrmsp.h"
#include "screens/stock_solution/tfrmms.h"
#include "support/fakes.h"
#include "support/test_program.h"

namespace {

constexpr ScreenId kScreens[] = {
    kSessionControlScreen, kStockSolutionScreen, kSamplePreparationScreen, kPhotonCounterScreen,
    kDecayAnalysisScreen,  kExportScreen,        kSupervisorScreen};

int Shown(Program& program) {
  for (const ScreenId id : kScreens)
    if (program.Screen(id).isVisible()) return id;
  return 0;
}

QString TextOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* entry = qobject_cast<const QLineEdit*>(widget)) return entry->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* list = qobject_cast<const QComboBox*>(widget)) return list->currentText();
  return {};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 6) {
    std::cerr << "usage: kx_replay WORKDIR SCRIPT SEED CLOCK_TEXT REPORT_PATH\n";
    return 2;
  }
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);
  QFile scriptFile(QString::fromLocal8Bit(argv[2]));
  if (!scriptFile.open(QIODevice::ReadOnly)) {
    std::cerr << "cannot read " << argv[2] << '\n';
    return 2;
  }
  const QJsonArray script = QJsonDocument::fromJson(scriptFile.readAll()).array();

  UniformRandomSource random(static_cast<std::uint32_t>(std::stoul(argv[3])));
  FakeMessages messages;
  FakeClock clock;
  clock.dateTime = argv[4];
  FakeSaveDialog saveDialog;
  saveDialog.answer = std::filesystem::path(argv[5]);
  FakeSessionLock lock;
  ProgramOptions options = TestProgramOptions(argv[1], random, &messages);
  options.clock = &clock;
  options.saveDialog = &saveDialog;
  options.sessionLock = &lock;
  // KX_REPLAY_SUPERVISOR=1: the script runs in supervisor mode.
  if (qEnvironmentVariable("KX_REPLAY_SUPERVISOR") == QLatin1String("1"))
    options.firstArgument = "s";
  Program program(std::move(options));
  program.Start();
  TFRMSP& splash = program.Splash();
  while (splash.Timer1->isActive()) splash.Timer1Timer();

  int stepNumber = 0;
  for (const QJsonValue& value : script) {
    ++stepNumber;
    const QJsonObject step = value.toObject();
    const int shown = Shown(program);
    ScreenWindow& window = program.Screen(static_cast<ScreenId>(shown));
    QApplication::setActiveWindow(&window);
    const QString op = step.keys().value(0);
    const QJsonValue arg = step.value(op);
    const QString name = arg.isArray() ? arg.toArray().at(0).toString() : arg.toString();
    QWidget* control = nullptr;
    if (op != QLatin1String("timer") && op != QLatin1String("show")) {
      control = window.findChild<QWidget*>(name);
      if (control == nullptr) {
        std::cout << "step " << stepNumber << ": screen " << shown << " has no "
                  << name.toStdString() << std::endl;
        return 1;
      }
    }
    if (op == QLatin1String("type") || op == QLatin1String("enter")) {
      auto* entry = qobject_cast<QLineEdit*>(control);
      entry->setFocus();
      entry->selectAll();
      QTest::keyClick(entry, Qt::Key_Delete);
      QTest::keyClicks(entry, arg.toArray().at(1).toString());
      if (op == QLatin1String("enter")) QTest::keyClick(entry, Qt::Key_Return);
    } else if (op == QLatin1String("click")) {
      QTest::mouseClick(control, Qt::LeftButton);
    } else if (op == QLatin1String("choose")) {
      auto* list = qobject_cast<QComboBox*>(control);
      const int item = arg.toArray().at(1).toInt();
      list->setFocus();
      list->setCurrentIndex(item);
      emit list->activated(item);
    } else if (op == QLatin1String("check")) {
      auto* box = qobject_cast<QAbstractButton*>(control);
      if (box->isChecked() != arg.toArray().at(1).toBool()) box->click();
    } else if (op == QLatin1String("timer")) {
      for (int i = 0; i < arg.toInt(); ++i) {
        if (shown == kStockSolutionScreen) static_cast<TFRMMS&>(window).Timer1Timer();
        if (shown == kSamplePreparationScreen) static_cast<TFRMMX&>(window).Timer1Timer();
        if (shown == kPhotonCounterScreen) static_cast<TFRMTC&>(window).Timer1Timer();
      }
    } else if (op == QLatin1String("show")) {
      std::cout << "  ";
      for (const QJsonValue& shownName : arg.toArray()) {
        const QWidget* widget = window.findChild<QWidget*>(shownName.toString());
        std::cout << shownName.toString().toStdString() << "=\""
                  << (widget ? TextOf(widget).toStdString() : "?") << "\" ";
      }
      std::cout << '\n';
    } else {
      std::cout << "step " << stepNumber << ": unknown " << op.toStdString() << std::endl;
      return 1;
    }
    // KX_REPLAY_PICTURES=DIR: the screen on show photographed after each run of its timer,
    // each "show" and each change of screen, named as the browser's test names its own.
    const QString pictures = qEnvironmentVariable("KX_REPLAY_PICTURES");
    const int now = Shown(program);
    if (!pictures.isEmpty() &&
        (op == QLatin1String("timer") || op == QLatin1String("show") || now != shown)) {
      program.Screen(static_cast<ScreenId>(now))
          .grab()
          .save(pictures + QStringLiteral("/experiment-%1-screen-%2.png")
                               .arg(stepNumber, 3, 10, QLatin1Char('0'))
                               .arg(now));
    }
    std::cout << "step " << stepNumber << ' ' << op.toStdString() << ' ' << name.toStdString()
              << " -> screen " << Shown(program);
    for (const std::string& text : messages.infos) std::cout << " [" << text << ']';
    for (const std::string& text : messages.questions) std::cout << " [?" << text << ']';
    std::cout << std::endl;
    messages.infos.clear();
    messages.questions.clear();
  }
  return 0;
}
