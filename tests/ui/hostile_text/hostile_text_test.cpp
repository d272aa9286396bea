// Hostile text in every entry of every screen: empty, blanks, 10,000 characters, NUL,
// control characters, right-to-left marks, emoji, a number of 400 digits, "nan", "inf",
// "-0", "1e400" and "0x10". Each is typed (or, where no keyboard can type it, pasted) into
// the entry and committed as the screen commits it; the entry must end in one of its
// rules' states: the value, "Error", the clamp limit, the fallback or a refusal message.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "instrument/component_tables.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/decay_analysis/tfrmda.h"
#include "screens/photon_counter/tfrmtc.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/supervisor/tfrmsu.h"
#include "session/session_store.h"
#include "support/screen_services.h"
#include "support/session_files.h"
#include "ui/support/screen_test_helpers.h"

namespace {

struct HostileText {
  const char* name;
  QString text;
  // Typed key by key; otherwise pasted, as no keyboard types it.
  bool typed;
  // What it reads as: a whole number, if it is one within 32 bits, and a decimal number
  // (0 for text that is not one, infinity for one beyond the largest single).
  std::optional<int> whole;
  double decimal;
  // Can name a session file: not empty, no path character or NUL, and every character
  // one that Windows ANSI stores, so a student can type the name back at sign-in.
  bool nameable = true;
};

const std::vector<HostileText>& HostileTexts() {
  static const std::vector<HostileText> texts = [] {
    const double inf = std::numeric_limits<double>::infinity();
    QString longText;
    for (int i = 0; i < 1000; ++i) longText += QStringLiteral("Kalvi 1.5 ");
    return std::vector<HostileText>{
        {"empty", QString(), true, std::nullopt, 0.0, false},
        {"blanks", QStringLiteral("     "), true, std::nullopt, 0.0},
        {"10,000 characters", longText, false, std::nullopt, 0.0},
        {"NUL inside a number", QStringLiteral("25") + QChar(0) + QStringLiteral("0"), false,
         std::nullopt, 0.0, false},
        {"control characters", QStringLiteral("\x01\x1b[2J\b\x7f\r\n3"), false, std::nullopt, 0.0},
        {"right-to-left marks", QStringLiteral("\u202e300\u200f"), false, std::nullopt, 0.0, false},
        {"emoji", QStringLiteral("\U0001F9EA\U0001F52C"), false, std::nullopt, 0.0, false},
        {"400 digits", QStringLiteral("9").repeated(400), true, std::nullopt, inf},
        {"nan", QStringLiteral("nan"), true, std::nullopt, 0.0},
        {"inf", QStringLiteral("inf"), true, std::nullopt, 0.0},
        {"-0", QStringLiteral("-0"), true, 0, 0.0},
        {"1e400", QStringLiteral("1e400"), true, std::nullopt, inf},
        {"0x10", QStringLiteral("0x10"), true, std::nullopt, 0.0},
    };
  }();
  return texts;
}

// Replaces the entry's text with the hostile one: typed, or pasted over a selection.
void Put(QLineEdit* entry, const HostileText& hostile) {
  entry->setFocus();
  entry->selectAll();
  QTest::keyClick(entry, Qt::Key_Delete);
  if (hostile.typed)
    QTest::keyClicks(entry, hostile.text);
  else
    entry->insert(hostile.text);
}

enum class Commit { Enter, Leave };

// Enter in the entry, or leaving it for `next`.
void CommitEntry(QLineEdit* entry, Commit commit, QWidget* next) {
  if (commit == Commit::Enter)
    QTest::keyClick(entry, Qt::Key_Return);
  else
    next->setFocus(Qt::TabFocusReason);
}

TEST(HostileText, SignInRefusesEveryTextWithItsMessageAndKeepsIt) {
  ScreenServices s;
  WriteTestSession(s.dir.Path(), {"ABC", "secret", "Ada"});
  TFRMSC screen(s.context);
  ShowActive(screen);
  for (const HostileText& hostile : HostileTexts()) {
    SCOPED_TRACE(hostile.name);
    screen.RefreshScreen();
    s.messages.infos.clear();
    Put(screen.Edit1, hostile);
    const QString typed = screen.Edit1->text();
    QTest::keyClick(screen.Edit1, Qt::Key_Return);
    EXPECT_EQ(s.messages.infos, std::vector<std::string>{"Invalid session."});
    EXPECT_EQ(screen.Edit1->text(), typed);
    EXPECT_TRUE(screen.Edit1->isEnabled());
    EXPECT_FALSE(screen.Edit2->isEnabled());
  }

  screen.RefreshScreen();
  QTest::keyClicks(screen.Edit1, QStringLiteral("ABC"));
  QTest::keyClick(screen.Edit1, Qt::Key_Return);
  ASSERT_TRUE(screen.Edit2->isEnabled());
  for (const HostileText& hostile : HostileTexts()) {
    SCOPED_TRACE(hostile.name);
    s.messages.infos.clear();
    Put(screen.Edit2, hostile);
    const QString typed = screen.Edit2->text();
    QTest::keyClick(screen.Edit2, Qt::Key_Return);
    EXPECT_EQ(s.messages.infos, std::vector<std::string>{"Invalid password."});
    EXPECT_EQ(screen.Edit2->text(), typed);
    EXPECT_TRUE(screen.Edit2->isEnabled());
    EXPECT_FALSE(s.flags.SignedIn);
  }
}

TEST(HostileText, PhotonCounterEntriesShowErrorOrTheLimitAndKeepTheirSetting) {
  ScreenServices s;
  s.store.Record() = *MakeTestRecord({"TC"}, [](SessionRecord& r) {
    r.TemperatureMin = 15.0f;
    r.TemperatureMax = 30.0f;
    r.SamplePrepared[0] = true;
  });
  s.flags.PromptMode = true;
  TFRMTC screen(s.context);
  ShowActive(screen);

  struct Entry {
    QLineEdit* edit;
    Commit commit;
    int lowest, highest;
    // The setting the entry commits to, as the panel holds it, in units of `unit` of the
    // entry (tenths of nm, hundredths of a degree).
    std::function<std::int32_t()> setting;
    int unit;
  };
  const InstrumentSettings& settings = screen.Logic().Panel().Settings();
  const Entry entries[] = {
      {screen.Edit1, Commit::Enter, 200, 800, [&] { return settings.excitation.wavelengthTarget; },
       10},
      {screen.Edit2, Commit::Leave, 200, 800, [&] { return settings.emission.wavelengthTarget; },
       10},
      {screen.Edit3, Commit::Enter, LampTable::MinFrequency(1), LampTable::MaxFrequency(1),
       [&] { return settings.lampFrequency; }, 1},
      {screen.Edit5, Commit::Leave, 15, 30, [&] { return settings.temperatureTarget; }, 100},
  };
  for (const Entry& entry : entries) {
    for (const HostileText& hostile : HostileTexts()) {
      SCOPED_TRACE(entry.edit->objectName().toStdString() + ": " + hostile.name);
      screen.RefreshScreen();
      QTest::mouseClick(screen.Button1, Qt::LeftButton);  // "Load Sample" enables the settings
      ASSERT_TRUE(entry.edit->isEnabled());
      const std::int32_t before = entry.setting();
      Put(entry.edit, hostile);
      CommitEntry(entry.edit, entry.commit, screen.ComboBox1);
      if (!hostile.whole) {
        EXPECT_EQ(entry.edit->text(), QStringLiteral("Error"));
        EXPECT_EQ(entry.setting(), before);
      } else {
        const int held = std::clamp(*hostile.whole, entry.lowest, entry.highest);
        EXPECT_EQ(entry.edit->text(),
                  held == *hostile.whole ? hostile.text : QString::number(held));
        EXPECT_EQ(entry.setting(), held * entry.unit);
      }
      EXPECT_TRUE(s.messages.infos.empty());
    }
  }
}

TEST(HostileText, AnalysisEntriesFallBackOrClampAndAlwaysKeepTheMarkersInOrder) {
  ScreenServices s;
  s.store.Record() = *MakeTestRecord({"DA"}, [](SessionRecord& r) {
    r.LastBackgroundLow = 10;
    r.LastBackgroundHigh = 20;
    r.LastDecayLow = 30;
    r.LastDecayHigh = 40;
  });
  TFRMDA screen(s.context);
  ShowActive(screen);

  using Markers = std::array<int, 4>;
  struct RangeEntry {
    QLineEdit* edit;
    Commit commit;
    Markers forZero;      // 0 typed: clamped by the marker family
    Markers forFallback;  // not a 32-bit whole number
  };
  const RangeEntry ranges[] = {
      {screen.Edit1, Commit::Enter, {1, 20, 30, 40}, {1, 20, 30, 40}},
      {screen.Edit2, Commit::Leave, {1, 2, 30, 40}, {10, 11, 30, 40}},
      {screen.Edit4, Commit::Enter, {1, 2, 3, 40}, {10, 20, 21, 40}},
      {screen.Edit5, Commit::Leave, {1, 2, 3, 4}, {10, 20, 30, 31}},
  };
  const auto markers = [&] {
    const AnalysisState& state = screen.Logic().State();
    return Markers{state.BackgroundLow, state.BackgroundHigh, state.DecayLow, state.DecayHigh};
  };
  const auto shown = [&] {
    return Markers{screen.Edit1->text().toInt(), screen.Edit2->text().toInt(),
                   screen.Edit4->text().toInt(), screen.Edit5->text().toInt()};
  };
  for (const RangeEntry& entry : ranges) {
    for (const HostileText& hostile : HostileTexts()) {
      SCOPED_TRACE(entry.edit->objectName().toStdString() + ": " + hostile.name);
      screen.RefreshScreen();
      ASSERT_EQ(markers(), (Markers{10, 20, 30, 40}));
      Put(entry.edit, hostile);
      CommitEntry(entry.edit, entry.commit, screen.Edit3);
      EXPECT_EQ(markers(), hostile.whole ? entry.forZero : entry.forFallback);
      EXPECT_EQ(shown(), markers());
    }
  }

  // The calibration and the estimate read unparsable text as 0 and clamp into their ranges.
  struct RealEntry {
    QLineEdit* edit;
    Commit commit;
    const char* lowest;
    const char* highest;
  };
  const RealEntry reals[] = {{screen.Edit3, Commit::Enter, "0.01000", "5.00000"},
                             {screen.Edit6, Commit::Leave, "0.1000", "100.0000"}};
  for (const RealEntry& entry : reals) {
    for (const HostileText& hostile : HostileTexts()) {
      SCOPED_TRACE(entry.edit->objectName().toStdString() + ": " + hostile.name);
      screen.RefreshScreen();
      Put(entry.edit, hostile);
      CommitEntry(entry.edit, entry.commit, screen.Edit1);
      EXPECT_EQ(entry.edit->text().toStdString(),
                hostile.decimal > 1.0 ? entry.highest : entry.lowest);
    }
  }
  EXPECT_TRUE(s.messages.infos.empty());
}

TEST(HostileText, SessionCreationRefusesBadParametersAndNamesFilesOnlyInsideSessions) {
  ScreenServices s;
  TFRMSU screen(s.context);
  ShowActive(screen);
  const auto sessionFiles = [&] {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.Sessions()))
      files.push_back(entry.path());
    return files;
  };

  struct Entry {
    QLineEdit* edit;
    // The refusal for any hostile text; empty where every text is taken as typed.
    std::string refusal;
  };
  const Entry entries[] = {
      {screen.EditT1, ""},
      {screen.EditT2, ""},
      {screen.EditT3, ""},
      {screen.EditP1, "Invalid molecular weight."},
      {screen.EditP3, "Invalid absorption."},
      {screen.EditP4, "Invalid quantum yield."},
      {screen.EditP5, "Invalid lifetime."},
      {screen.EditP8, "Invalid quenching factor."},
  };
  for (const Entry& entry : entries) {
    for (const HostileText& hostile : HostileTexts()) {
      SCOPED_TRACE(entry.edit->objectName().toStdString() + ": " + hostile.name);
      screen.RefreshScreen();
      for (const auto& [edit, text] : {std::pair<QLineEdit*, const char*>{screen.EditT1, "HOSTILE"},
                                       {screen.EditT2, "pw"},
                                       {screen.EditT3, "Ann"}}) {
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(text));
      }
      Put(entry.edit, hostile);
      for (const auto& file : sessionFiles()) std::filesystem::remove(file);
      s.messages.infos.clear();
      QTest::mouseClick(screen.Button1, Qt::LeftButton);

      const bool badName = entry.edit == screen.EditT1 && !hostile.nameable;
      if (!entry.refusal.empty() || badName) {
        const std::string refusal = badName ? "Invalid filename." : entry.refusal;
        EXPECT_EQ(s.messages.infos, std::vector<std::string>{refusal});
        EXPECT_EQ(QApplication::focusWidget(), entry.edit);
        EXPECT_TRUE(sessionFiles().empty());
        continue;
      }
      EXPECT_EQ(s.messages.infos, std::vector<std::string>{"Session file created."});
      // One file, inside Sessions, named after the reference as the record holds it.
      const std::string stored = s.store.Record().SessionReference.Text();
      EXPECT_EQ(sessionFiles(),
                std::vector<std::filesystem::path>{s.store.SessionFilePath(stored)});
    }
  }
}

}  // namespace
