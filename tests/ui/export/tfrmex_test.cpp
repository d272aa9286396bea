/*
 * Tests the export screen TFRMEX: one check box per saved section, enabled only for sections the
 * session record holds, plus "Select all", "Clear all", "Export" and "Return". The fixture builds
 * the screen with a fake clock and a fake save dialog whose `answer` path decides where the report
 * goes. Expected report text comes from the same ReportText call with the clock's time, so a check
 * compares the written file exactly. TfrmexDialogTest adds a second screen that opens Qt's real
 * file dialog and answers it from a polling timer. Tests cover layout, ticking, writing the
 * report, failed writes, focus and accessible texts.
 */
#include "screens/export/tfrmex.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qtshell/qt_save_dialog.h"
#include "screens/export/report_writer.h"
#include "shell/screen_id.h"
#include "support/file_size_limit.h"
#include "support/screen_services.h"
#include "support/session_files.h"
#include "ui/support/accessibility_check.h"
#include "ui/support/screen_test_helpers.h"

namespace {

// Boxes are collected in index order, so expected lists must name them in that order.
std::vector<QCheckBox*> TickedBoxes(const TFRMEX& screen) {
  std::vector<QCheckBox*> ticked;
  for (int i = 0; i < kExportBoxCount; ++i)
    if (screen.Box(i)->isChecked()) ticked.push_back(screen.Box(i));
  return ticked;
}

class TfrmexTest : public ::testing::Test, protected ScreenServices {
 protected:
  TfrmexTest() {
    store.Record() = *MakeTestRecord();
    screen.RefreshScreen();
    ShowActive(screen);
  }

  // The session with the stock solution, prompt 2 and analysis 10 saved.
  void SaveSomeSections() {
    // Each flag enables one box after the refresh: the stock preparation enables CheckBoxS,
    // zero-based index 1 enables CheckBox02P, and index 9 enables CheckBox10A. The single count
    // gives the prompt section some data to report.
    SessionRecord& r = store.Record();
    r.StockPrepared = true;
    r.PromptMeasured[1] = true;
    r.DataAnalysed[9] = true;
    r.PromptCounts[1][99] = 1234;
    screen.RefreshScreen();
  }

  std::string ExpectedReport(const ExportSelection& selection) const {
    // Uses the fake clock's time, so the expected text matches a report written during the test.
    return ReportText(store.Record(), selection, clock.dateTime);
  }

  std::filesystem::path ReportPath() const { return dir.Path() / "export.txt"; }

  // Uses the fake save dialog; the dialog tests build their own screen on Qt's dialog.
  TFRMEX screen{context, clock, saveDialog};
};

TEST_F(TfrmexTest, ShowsTheFormsControlsInTheirPlaces) {
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Orvex - Kalvirotexen Experiment - Export"));
  EXPECT_EQ(screen.objectName(), QStringLiteral("FRMEX"));
  EXPECT_EQ(screen.Label1->text(),
            QStringLiteral("The export button allows information about the various measurement "
                           "sections\n to be output to a text file. Check the boxes to select "
                           "sections then press <Export>."));
  EXPECT_EQ(screen.Label1->textFormat(), Qt::PlainText);
  EXPECT_EQ(screen.Label1->pos(), QPoint(88, 8));
  EXPECT_GE(screen.Label1->width(), 408);
  EXPECT_GE(screen.Label1->height(), 27);

  bool framed = false;
  // Any direct child frame passes if it has this exact geometry and a sunken shadow.
  for (const QFrame* frame : screen.findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
    framed |=
        frame->geometry() == QRect(16, 48, 587, 464) && frame->frameShadow() == QFrame::Sunken;
  EXPECT_TRUE(framed);

  struct Place {
    QAbstractButton* control;
    const char* name;
    const char* caption;
    QRect geometry;
  };
  std::vector<Place> places = {
      {screen.CheckBoxS, "CheckBoxS", "Sample preparation", {76, 70, 111, 17}},
      {screen.ButtonA, "ButtonA", "Select all", {248, 70, 52, 20}},
      {screen.ButtonC, "ButtonC", "Clear all", {432, 70, 52, 20}},
      {screen.Button1, "Button1", "Export", {16, 536, 75, 25}},
      {screen.Button2, "Button2", "Return", {528, 536, 75, 25}},
      {screen.CheckBox01P, "CheckBox01P", "Prompt 1", {76, 110, 61, 17}},
      {screen.CheckBox02D, "CheckBox02D", "Decay 2", {248, 150, 57, 17}},
      {screen.CheckBox05A, "CheckBox05A", "Analysis 5", {432, 270, 66, 17}},
      {screen.CheckBox09P, "CheckBox09P", "Prompt 9", {76, 430, 61, 17}},
      {screen.CheckBox10P, "CheckBox10P", "Prompt 10", {76, 470, 67, 17}},
      {screen.CheckBox10D, "CheckBox10D", "Decay 10", {248, 470, 63, 17}},
      {screen.CheckBox10A, "CheckBox10A", "Analysis 10", {432, 470, 72, 17}},
  };
  // Every per-measurement box, in the logic's order.
  const char* kinds[] = {"Prompt ", "Decay ", "Analysis "};
  const int lefts[] = {76, 248, 432};
  const int widths[] = {61, 57, 66};
  for (int n = 1; n <= kMeasurementCount; ++n) {
    for (int k = 0; k < 3; ++k) {
      // Names are built from the two-digit measurement number and P, D or A. For example, n = 2
      // and k = 1 gives "CheckBox02D", captioned "Decay 2", at (248, 150).
      QCheckBox* box = screen.Box(ExportBox(n, static_cast<ExportSection>(k)));
      EXPECT_EQ(box->objectName(), QStringLiteral("CheckBox%1%2")
                                       .arg(n, 2, 10, QLatin1Char('0'))
                                       .arg(QLatin1Char("PDA"[k])));
      EXPECT_EQ(box->text(), QString::fromLatin1(kinds[k]) + QString::number(n));
      EXPECT_EQ(box->pos(), QPoint(lefts[k], 110 + 40 * (n - 1))) << n;
      // Two-digit captions need more room, so the boxes of measurement 10 must be 6 pixels wider,
      // e.g. at least 67 for "Prompt 10".
      EXPECT_GE(box->width(), widths[k] + (n == 10 ? 6 : 0));
    }
  }
  EXPECT_EQ(screen.Box(kSampleSpectraBox), screen.CheckBoxS);
  for (const Place& p : places) {
    EXPECT_EQ(p.control->objectName(), QString::fromLatin1(p.name));
    EXPECT_EQ(p.control->text(), QString::fromLatin1(p.caption)) << p.name;
    EXPECT_EQ(p.control->pos(), p.geometry.topLeft()) << p.name;
    EXPECT_EQ(p.control->height(), p.geometry.height()) << p.name;
    // A caption the font draws wider than the form may widen a box, never narrow it.
    if (qobject_cast<QCheckBox*>(p.control) != nullptr)
      EXPECT_GE(p.control->width(), p.geometry.width()) << p.name;
    else
      EXPECT_EQ(p.control->width(), p.geometry.width()) << p.name;
  }
}

TEST_F(TfrmexTest, SelectAllOnAFreshSessionTicksNothing) {
  // A fresh record has nothing saved, so every box is disabled and "Select all" has nothing it may
  // tick.
  for (int i = 0; i < kExportBoxCount; ++i) EXPECT_FALSE(screen.Box(i)->isEnabled()) << i;
  Click(screen.ButtonA);
  EXPECT_TRUE(TickedBoxes(screen).empty());
  // Clicking a disabled box does nothing either.
  Click(screen.CheckBox01P);
  EXPECT_TRUE(TickedBoxes(screen).empty());
}

TEST_F(TfrmexTest, TickedSectionsAreExportedAndReturningUnticksThem) {
  SaveSomeSections();
  EXPECT_TRUE(screen.CheckBoxS->isEnabled());
  EXPECT_TRUE(screen.CheckBox02P->isEnabled());
  EXPECT_TRUE(screen.CheckBox10A->isEnabled());
  EXPECT_FALSE(screen.CheckBox01P->isEnabled());
  EXPECT_FALSE(screen.CheckBox02D->isEnabled());

  Click(screen.ButtonA);
  // "Select all" ticks exactly the enabled boxes and leaves the disabled ones alone.
  EXPECT_EQ(TickedBoxes(screen),
            (std::vector<QCheckBox*>{screen.CheckBoxS, screen.CheckBox02P, screen.CheckBox10A}));
  Click(screen.CheckBoxS);
  Click(screen.CheckBox10A);
  EXPECT_EQ(TickedBoxes(screen), std::vector<QCheckBox*>{screen.CheckBox02P});

  saveDialog.answer = ReportPath();
  Click(screen.Button1);
  ExportSelection selection;
  selection.prompt[1] = true;
  // Only the ticked prompt of measurement 2 is exported, matching a selection with prompt[1] set.
  EXPECT_EQ(ReadFileText(ReportPath()), ExpectedReport(selection));
  EXPECT_TRUE(messages.infos.empty());
  // Exporting leaves the ticks as they were.
  EXPECT_EQ(TickedBoxes(screen), std::vector<QCheckBox*>{screen.CheckBox02P});

  Click(screen.ButtonC);
  EXPECT_TRUE(TickedBoxes(screen).empty());
  Click(screen.CheckBox10A);
  Click(screen.Button2);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  // Coming back, as ShowScreen(8) does, starts with nothing ticked.
  screen.RefreshScreen();
  EXPECT_TRUE(TickedBoxes(screen).empty());
  EXPECT_TRUE(screen.CheckBox10A->isEnabled());
}

TEST_F(TfrmexTest, ComingBackPutsTheFocusOnTheSampleBoxNotOnReturn) {
  SaveSomeSections();
  EXPECT_EQ(FocusedControl(), "CheckBoxS");
  // Space on the focused "Return" leaves for the session control, so the test can come back to the
  // screen afterwards.
  PressSpace(screen.Button2);
  ASSERT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});

  // Shown again as ShowScreen(8) does it: the window first, then its refresh.
  screen.hide();
  ShowActive(screen);
  // The refresh puts the focus back on CheckBoxS, even though "Return" had it when the screen was
  // left.
  screen.RefreshScreen();
  EXPECT_EQ(FocusedControl(), "CheckBoxS");
  // The next Space ticks the box instead of leaving the screen.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(navigation.shown.size(), 1u);
  EXPECT_EQ(TickedBoxes(screen), std::vector<QCheckBox*>{screen.CheckBoxS});
}

// Each box is read as the section it exports, available or not; disabled boxes too, so a
// screen reader can tell which sections are still missing.
TEST_F(TfrmexTest, EveryControlIsReadOnceWithWhatItExports) {
  ExpectEveryControlNamedOnce(screen);
  SaveSomeSections();
  ExpectEveryControlNamedOnce(screen);
  const ReadControl prompt2 = ReadOne(screen, "CheckBox02P");
  EXPECT_EQ(prompt2.name, QStringLiteral("Prompt of measurement 2 (Prompt 2)"));
  EXPECT_EQ(prompt2.description, QStringLiteral("Available: its counts in channels 1 to 4095."));
  EXPECT_EQ(ReadOne(screen, "CheckBox02D").description,
            QStringLiteral("Not available: the decay of measurement 2 is not saved yet."));
  EXPECT_EQ(ReadOne(screen, "Button2").name, QStringLiteral("Return to the session control"));
}

// Tab walks the enabled controls in reading order, row by row; Space ticks a box and presses
// a button.
TEST_F(TfrmexTest, KeysAloneTickASectionAndExportIt) {
  SaveSomeSections();
  QWidget* const walk[] = {screen.CheckBoxS,   screen.ButtonA, screen.ButtonC, screen.CheckBox02P,
                           screen.CheckBox10A, screen.Button1, screen.Button2, screen.CheckBoxS};
  ASSERT_EQ(FocusedControl(), "CheckBoxS");
  for (std::size_t i = 1; i < std::size(walk); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), walk[i]->objectName().toStdString());
  }
  // Three Tabs from CheckBoxS: ButtonA, ButtonC, CheckBox02P.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusedControl(), "CheckBox02P");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(TickedBoxes(screen), std::vector<QCheckBox*>{screen.CheckBox02P});
  saveDialog.answer = ReportPath();
  // Two Tabs from CheckBox02P: CheckBox10A, then "Export".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusedControl(), "Button1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ExportSelection selection;
  selection.prompt[1] = true;
  EXPECT_EQ(ReadFileText(ReportPath()), ExpectedReport(selection));
}

TEST_F(TfrmexTest, AReportThatCannotBeWrittenIsReportedAndTheFormerOneKept) {
  SaveSomeSections();
  Click(screen.ButtonA);

  // No folder of that name: nothing is created.
  saveDialog.answer = dir.Path() / "gone" / "export.txt";
  Click(screen.Button1);
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed."});
  // A failed export must not create the missing folder along the way.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "gone"));

  // The disk fills up half way through: the report of the last export stays whole.
  messages.infos.clear();
  saveDialog.answer = ReportPath();
  Click(screen.Button1);
  const std::string former = ReadFileText(ReportPath());
  ASSERT_GT(former.size(), 4096u);
  // This change makes the new report differ from the former one, so a partly written file would
  // show up in the comparison.
  store.Record().PromptCounts[1][0] = 99;
  {
    // The size limit holds only inside this block, and the report already on disk is larger than
    // it, so this export cannot finish.
    const FileSizeLimit full(4096);
    Click(screen.Button1);
  }
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed."});
  EXPECT_EQ(ReadFileText(ReportPath()), former);
  // A failed export keeps all three ticks set by "Select all".
  EXPECT_EQ(TickedBoxes(screen).size(), 3u);
}

// The screen with Qt's own save dialog, driven as the student drives it.
class TfrmexDialogTest : public TfrmexTest {
 protected:
  // The dialog screen is shown and made active as well, on top of the fixture's screen.
  TfrmexDialogTest() { ShowActive(dialogScreen); }

  // Clicks "Export" and hands the dialog, once it is open, to `answer`.
  void ExportWith(const std::function<void(QFileDialog&)>& answer) {
    // The timer fires inside the dialog's own event loop while Click waits for it to close. The
    // `answered` flag makes sure the answer runs only once, and the check after Click fails if no
    // dialog ever opened.
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible() || answered) return;
      answered = true;
      answer(*dialog);
      // An answer that failed half way must not leave the test waiting on the dialog.
      if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    Click(dialogScreen.Button1);
    EXPECT_TRUE(answered);
  }

  // Declared before dialogScreen, so it is built before the screen that keeps it.
  QtSaveDialog qtDialog;
  TFRMEX dialogScreen{context, clock, qtDialog};
};

TEST_F(TfrmexDialogTest, TheDialogProposesExportAsATextFileAndCancelWritesNothing) {
  ExportWith([](QFileDialog& dialog) {
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("txt"));
    const auto* filter = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->count(), 1);
    EXPECT_EQ(filter->currentText(), QStringLiteral("Text file (.txt)"));
    const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("export"));
    dialog.reject();
  });
  EXPECT_TRUE(messages.infos.empty());
  // The work folder holds a single entry afterwards, so cancelling wrote no report.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Qt's own dialog is announced by its caption, and every control in it that the keyboard
// reaches is read by name.
TEST_F(TfrmexDialogTest, TheDialogIsReadWithItsCaptionAndEveryControlNamed) {
  ExportWith([](QFileDialog& dialog) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&dialog);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Save As"));
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
      if (!control->isVisibleTo(&dialog) || (control->focusPolicy() & Qt::TabFocus) == 0) continue;
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
      ASSERT_NE(read, nullptr);
      EXPECT_FALSE(read->text(QAccessible::Name).isEmpty())
          << control->metaObject()->className() << " " << control->objectName().toStdString();
    }
    EXPECT_EQ(ReadOne(dialog, "fileNameEdit").name, QStringLiteral("File name:"));
    dialog.reject();
  });
}

TEST_F(TfrmexDialogTest, ANameWithoutExtensionGetsTxt) {
  const std::filesystem::path typed = dir.Path() / "run one";
  ExportWith([&typed](QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    // Set rather than typed: typing a whole path opens the name completer's popup.
    name->setText(QString::fromStdString(typed.string()));
    Click(buttons->button(QDialogButtonBox::Save));
  });
  EXPECT_EQ(ReadFileText(dir.Path() / "run one.txt"), ExpectedReport({}));
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(TfrmexDialogTest, EarlierReportsAreListedAndReplacingOneNeedsAYes) {
  WriteFileText(dir.Path() / "monday.txt", "earlier report");
  WriteFileText(dir.Path() / "notes.csv", "not a report");
  const QString folder = QString::fromStdString(dir.Path().string());
  std::vector<QString> listed;
  QMessageBox::StandardButton questionDefault = QMessageBox::NoButton;
  QString questionRead;
  bool stillOpenAfterNo = false;
  ExportWith([&](QFileDialog& dialog) {
    // The folder the dialog shows is the one it last showed, or the working folder: here it is
    // the test's own.
    dialog.setDirectory(folder);
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    // The folder is read in the background.
    EXPECT_TRUE(
        QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 5000));
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      listed.push_back(view->model()->index(row, 0, view->rootIndex()).data().toString());

    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    name->setText(QString::fromStdString((dir.Path() / "monday").string()));
    // The question is modal in its turn: Enter answers it with its default, whenever it opens.
    QTimer poll;
    // The inner timer stops itself once the question appears, so Enter is sent only once. Enter
    // takes the box's default, No.
    QObject::connect(&poll, &QTimer::timeout, [&poll, &questionDefault, &questionRead] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      poll.stop();
      questionDefault = box->standardButton(box->defaultButton());
      questionRead = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
      QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    Click(buttons->button(QDialogButtonBox::Save));
    // Answering No leaves the save dialog open. ExportWith then rejects it, so nothing is written.
    stillOpenAfterNo = dialog.isVisible();
  });
  EXPECT_NE(std::find(listed.begin(), listed.end(), QStringLiteral("monday.txt")), listed.end());
  // Only text files are listed, so the .csv file is filtered out.
  EXPECT_EQ(std::find(listed.begin(), listed.end(), QStringLiteral("notes.csv")), listed.end());
  EXPECT_EQ(questionDefault, QMessageBox::No);
  // Announced with its text, as the program's own boxes are.
  EXPECT_TRUE(questionRead.startsWith(QStringLiteral("monday.txt already exists.")))
      << questionRead.toStdString();
  EXPECT_TRUE(stillOpenAfterNo);
  // After No, the earlier report is left untouched.
  EXPECT_EQ(ReadFileText(dir.Path() / "monday.txt"), "earlier report");
}

}  // namespace
