// Signs in to a session file as a student does on the desktop, for tests of files made
// elsewhere (the browser edition's supervisor mode). Started as
//   kx_sign_in WORKDIR REFERENCE PASSWORD
// it builds the program on WORKDIR (whose Sessions folder holds the file), lets the splash
// end, types the reference and the password into the session control screen with Enter after
// each, and answers on its standard output:
//   signed in STUDENT_NAME     exit code 0
//   refused MESSAGE...         exit code 1: the messages the screen showed
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <utility>

#include "app/program.h"
#include "qtshell/program_font.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/test_program.h"

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: kx_sign_in WORKDIR REFERENCE PASSWORD\n";
    return 2;
  }
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  ApplyProgramFont(application);
  ScriptedRandom random;
  FakeMessages messages;
  Program program(TestProgramOptions(argv[1], random, &messages));
  program.Start();
  TFRMSP& splash = program.Splash();
  splash.Timer1->stop();
  do splash.Timer1Timer();
  while (splash.Timer1->isActive());

  auto& panel = static_cast<TFRMSC&>(program.Screen(kSessionControlScreen));
  for (const auto& [entry, text] : {std::pair<QLineEdit*, const char*>{panel.Edit1, argv[2]},
                                    std::pair<QLineEdit*, const char*>{panel.Edit2, argv[3]}}) {
    entry->setFocus();
    QTest::keyClicks(entry, QString::fromUtf8(text));
    QTest::keyClick(entry, Qt::Key_Return);
  }
  if (program.Flags().SignedIn) {
    std::cout << "signed in " << panel.Edit3->text().toStdString() << std::endl;
    return 0;
  }
  std::cout << "refused";
  for (const std::string& text : messages.infos) std::cout << ' ' << text;
  std::cout << std::endl;
  return 1;
}
