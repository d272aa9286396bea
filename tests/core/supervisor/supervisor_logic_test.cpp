/*
 * Tests the logic of the supervisor screen that creates session files. Picking a system fills in
 * default parameters, and generating checks the entries in order. It then writes a binary session
 * image and, when the tick is set, a text record. The fixture wires a SessionStore over a
 * temporary work dir, with fake messages, navigation and lock, into SupervisorLogic, and calls
 * Create before RefreshScreen. The tests drive EntryEdited, SelectSystem, KeyPress and
 * CreateSessionFile, then inspect the returned SupervisorView, the fakes' records and the files in
 * Sessions. ReplacingASessionTest first writes existing sessions, to test the replace question and
 * the lock.
 */
#include "screens/supervisor/supervisor_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/keys.h"
#include "session/sample_tables.h"
#include "session/session_codec.h"
#include "session/session_store.h"
#include "support/fakes.h"
#include "support/read_aloud.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"

namespace {

using Control = SupervisorControl;
// The focus stays where it is.
constexpr Focus<Control> kStays = std::nullopt;

class SupervisorLogicTest : public ::testing::Test {
 protected:
  // Create fills the system list, and RefreshScreen then shows the first system with its defaults;
  // the tests start from that state.
  SupervisorLogicTest() {
    logic.Create();
    logic.RefreshScreen();
  }

  // Fills the identity entries the way the supervisor types them.
  void TypeIdentity(const std::string& reference, const std::string& password = "secret",
                    const std::string& name = "Ada Student") {
    // Fills the three identity entries in their tab order.
    logic.EntryEdited(Control::Reference, reference);
    logic.EntryEdited(Control::Password, password);
    logic.EntryEdited(Control::StudentName, name);
  }

  // Session file and text record paths both live in Sessions and share the reference as stem.
  std::filesystem::path SessionFile(const std::string& stem) const {
    return dir.Sessions() / (stem + ".qvx");
  }
  std::filesystem::path TextRecord(const std::string& stem) const {
    return dir.Sessions() / (stem + ".txt");
  }

  TempWorkDir dir;
  FakeMessages messages;
  FakeNavigation navigation;
  FakeSessionLock lock;
  // Members are built in declaration order, so dir, messages and lock already exist when store
  // takes them, and store exists before logic.
  SessionStore store{dir.Path(), messages, lock};
  SupervisorLogic logic{store, messages, navigation};
};

// The system row is 1-based, while SelectSystem takes a 0-based index. Parameters are shown
// right-aligned in six characters with two decimals, for example " 22.10".
TEST_F(SupervisorLogicTest, CreationListsTheSystemsAndRefreshShowsTheFirstWithItsDefaults) {
  const SupervisorView& view = logic.View();
  EXPECT_EQ(view.systemNames, (std::vector<std::string>{"Anthracence/nitromethane in Toluene",
                                                        "Anthracence/nitromethane in Triacetin"}));
  EXPECT_EQ(view.entries.systemRow, 1);
  EXPECT_EQ(view.entries.molecularWeight, "276.33");
  EXPECT_EQ(view.entries.absorptionScaling, "  1.00");
  EXPECT_EQ(view.entries.quantumYield, "  1.00");
  EXPECT_EQ(view.entries.lifetime, "  3.07");
  EXPECT_EQ(view.entries.quenchingFactor, " 22.10");
  EXPECT_EQ(view.focus, kStays);
}

// The typed molecular weight is not kept: it shows 276.33 again. The identity entries keep what
// was typed, and only lifetime and quenching factor take the second system's defaults.
TEST_F(SupervisorLogicTest, ChoosingTheSecondSystemChangesOnlyItsDefaults) {
  TypeIdentity("REF", "pw", "Name");
  logic.EntryEdited(Control::MolecularWeight, "300");
  const SupervisorView view = logic.SelectSystem(1);
  EXPECT_EQ(view.entries.systemRow, 2);
  EXPECT_EQ(view.entries.lifetime, "  3.94");
  EXPECT_EQ(view.entries.quenchingFactor, "  4.29");
  EXPECT_EQ(view.entries.molecularWeight, "276.33");
  EXPECT_EQ(view.entries.reference, "REF");
  EXPECT_EQ(view.entries.password, "pw");
  EXPECT_EQ(view.entries.studentName, "Name");
}

// Refresh clears the identity and returns to system row 1. It keeps the text-record tick, resets
// StockPrepared and LampNumber, and leaves QuantumYield as set.
TEST_F(SupervisorLogicTest, RefreshEmptiesTheIdentityResetsTheRecordAndKeepsTheTick) {
  TypeIdentity("REF");
  logic.SelectSystem(1);
  logic.SetSaveTextRecord(true);
  store.Record().StockPrepared = true;
  store.Record().LampNumber = 7;
  store.Record().QuantumYield = 0.5f;

  const SupervisorView view = logic.RefreshScreen();
  EXPECT_EQ(view.entries.reference, "");
  EXPECT_EQ(view.entries.password, "");
  EXPECT_EQ(view.entries.studentName, "");
  EXPECT_EQ(view.entries.systemRow, 1);
  EXPECT_EQ(view.entries.lifetime, "  3.07");
  EXPECT_TRUE(view.entries.saveTextRecord);
  EXPECT_FALSE(store.Record().StockPrepared);
  EXPECT_EQ(store.Record().LampNumber, 1);
  EXPECT_EQ(store.Record().QuantumYield, 0.5f);  // the header is not the refresh's business
}

// On System, Backspace moves on just like Enter; on an entry it stays there, since it edits the
// text.
TEST_F(SupervisorLogicTest, EnterMovesTheFocusOnInTabOrder) {
  struct KeyCase {
    Control control;
    char key;
    Focus<Control> expected;
  };
  const KeyCase cases[] = {
      {Control::Reference, kEnterKey, Control::Password},
      {Control::Password, kEnterKey, Control::StudentName},
      {Control::StudentName, kEnterKey, Control::System},
      {Control::System, kEnterKey, Control::MolecularWeight},
      {Control::System, kBackspaceKey, Control::MolecularWeight},
      {Control::MolecularWeight, kEnterKey, Control::AbsorptionScaling},
      {Control::AbsorptionScaling, kEnterKey, Control::QuantumYield},
      {Control::QuantumYield, kEnterKey, Control::Lifetime},
      {Control::Lifetime, kEnterKey, Control::QuenchingFactor},
      {Control::QuenchingFactor, kEnterKey, Control::GenerateSessionFile},
      // Backspace edits an entry; other keys move nothing.
      {Control::Reference, kBackspaceKey, kStays},
      {Control::MolecularWeight, 'a', kStays},
  };
  for (const auto& c : cases)
    EXPECT_EQ(logic.KeyPress(c.control, c.key).focus, c.expected)
        << static_cast<int>(c.control) << " key " << static_cast<int>(c.key);
}

// Twelve controls carry accessible texts. Each parameter's name states the range that its check
// accepts on generation.
TEST_F(SupervisorLogicTest, EveryControlIsNamedAndTheParametersWithTheRangesTheirChecksAccept) {
  const AccessibleTexts<Control>& texts = logic.View().accessible;
  EXPECT_EQ(texts.size(), 12u);
  EXPECT_EQ(NamingFaults(texts), std::vector<std::string>{});
  const std::pair<Control, const char*> parameters[] = {
      {Control::MolecularWeight, "Molecular weight of fluorophore, g/mol, 50.0 to 500.0"},
      {Control::AbsorptionScaling, "Absorption scaling factor, 0.2 to 2.0"},
      {Control::QuantumYield, "Fluorescence quantum yield, 0.1 to 1.0"},
      {Control::Lifetime,
       "Fluorescence lifetime at 20 degrees Celsius in nanoseconds, 0.5 to 50.0"},
      {Control::QuenchingFactor, "Quenching factor, L/mol, 1.0 to 100.0"},
  };
  for (const auto& [control, name] : parameters)
    EXPECT_EQ(TextOf(texts, control),
              (AccessibleText{name, "Checked when the session file is generated."}));
  EXPECT_EQ(TextOf(texts, Control::System).name, "Sample system");
  // What is read does not change with what is entered.
  TypeIdentity("REF");
  // Typing and selecting a system leave every accessible text unchanged.
  EXPECT_EQ(logic.SelectSystem(1).accessible, texts);
}

TEST_F(SupervisorLogicTest, ExitEndsTheProgram) {
  logic.Exit();
  EXPECT_TRUE(navigation.terminated);
}

// One edit of the default entries and what "Generate session file" answers.
struct CreationCase {
  // Label shown by SCOPED_TRACE when a case fails.
  const char* what;
  Control entry;
  const char* text;
  const char* message;  // the one message shown
  // kStays when the file is created; otherwise the entry whose check failed.
  Focus<Control> focus;
  const char* shownAgain;  // the entry's text afterwards
};

// Bounds are inclusive (50 and 500 pass, 500.01 fails), and a decimal comma is refused. Accepted
// values are shown again reformatted, so "50.0" becomes " 50.00" and "1e2" becomes "100.00".
// Refused values keep the typed text. A reference is refused when empty, when it holds \, / or :,
// or when a letter's capital cannot be stored; a refused reference is still shown in capitals.
TEST_F(SupervisorLogicTest, ChecksEveryEntryInOrder) {
  const CreationCase cases[] = {
      {"defaults", Control::MolecularWeight, "276.33", "Session file created.", kStays, "276.33"},
      {"empty reference", Control::Reference, "", "Invalid filename.", Control::Reference, ""},
      {"backslash", Control::Reference, "A\\B", "Invalid filename.", Control::Reference, "A\\B"},
      {"slash", Control::Reference, "../B", "Invalid filename.", Control::Reference, "../B"},
      {"colon", Control::Reference, "C:B", "Invalid filename.", Control::Reference, "C:B"},
      {"letters", Control::MolecularWeight, "abc", "Invalid molecular weight.",
       Control::MolecularWeight, "abc"},
      {"empty weight", Control::MolecularWeight, "", "Invalid molecular weight.",
       Control::MolecularWeight, ""},
      {"lowest weight", Control::MolecularWeight, "50.0", "Session file created.", kStays,
       " 50.00"},
      {"highest weight", Control::MolecularWeight, "500", "Session file created.", kStays,
       "500.00"},
      {"weight too high", Control::MolecularWeight, "500.01", "Invalid molecular weight.",
       Control::MolecularWeight, "500.01"},
      {"decimal comma", Control::AbsorptionScaling, "2,5", "Invalid absorption.",
       Control::AbsorptionScaling, "2,5"},
      {"lowest scaling", Control::AbsorptionScaling, "0.2", "Session file created.", kStays,
       "  0.20"},
      {"scaling too low", Control::AbsorptionScaling, "0.19", "Invalid absorption.",
       Control::AbsorptionScaling, "0.19"},
      {"lowest yield", Control::QuantumYield, "0.1", "Session file created.", kStays, "  0.10"},
      {"yield too low", Control::QuantumYield, "0.09", "Invalid quantum yield.",
       Control::QuantumYield, "0.09"},
      {"highest lifetime", Control::Lifetime, "50", "Session file created.", kStays, " 50.00"},
      {"lifetime too short", Control::Lifetime, "0.4", "Invalid lifetime.", Control::Lifetime,
       "0.4"},
      {"exponent", Control::QuenchingFactor, "1e2", "Session file created.", kStays, "100.00"},
      // A pasted value often ends with a blank.
      {"blank after", Control::Lifetime, "2.5 \t", "Session file created.", kStays, "  2.50"},
      {"more after a blank", Control::Lifetime, "2.5 ns", "Invalid lifetime.", Control::Lifetime,
       "2.5 ns"},
      {"quenching too high", Control::QuenchingFactor, "100.01", "Invalid quenching factor.",
       Control::QuenchingFactor, "100.01"},
      // Just past the tie between 100 and the next single: it rounds up, out of range.
      {"quenching just too high", Control::QuenchingFactor, "100.000003814697265625000001",
       "Invalid quenching factor.", Control::QuenchingFactor, "100.000003814697265625000001"},
      // "µ" has no capital in Windows-1252: "µx" would become "?X" in the record.
      {"capital outside Windows-1252", Control::Reference, "\xC2\xB5x", "Invalid filename.",
       Control::Reference, "\xCE\x9CX"},
      {"Windows-1252 letter without a capital there", Control::Reference, "\xC6\x92",
       "Invalid filename.", Control::Reference, "\xC6\x91"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a refresh, so no edit from an earlier case carries over.
    logic.RefreshScreen();
    TypeIdentity("CASE");
    logic.EntryEdited(c.entry, c.text);
    const SupervisorView view = logic.CreateSessionFile();
    EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(view.focus, c.focus);
    const std::string* shown = nullptr;
    switch (c.entry) {
      case Control::Reference:
        shown = &view.entries.reference;
        break;
      case Control::MolecularWeight:
        shown = &view.entries.molecularWeight;
        break;
      case Control::AbsorptionScaling:
        shown = &view.entries.absorptionScaling;
        break;
      case Control::QuantumYield:
        shown = &view.entries.quantumYield;
        break;
      case Control::Lifetime:
        shown = &view.entries.lifetime;
        break;
      // QuenchingFactor is the only remaining entry used by the cases.
      default:
        shown = &view.entries.quenchingFactor;
        break;
    }
    EXPECT_EQ(*shown, c.shownAgain);
    // The session file exists exactly when the case expects success.
    EXPECT_EQ(std::filesystem::exists(SessionFile("CASE")), c.focus == kStays);
    // Removed so the next case, with the same reference, meets no existing file and so no replace
    // question.
    std::filesystem::remove(SessionFile("CASE"));
  }
  // Every answer went through the view's messages, none through an info message.
  EXPECT_TRUE(messages.infos.empty());
}

// Checks run in order, and each passing value is stored in the record before the next check.
// Lifetime fails here, so the record keeps the 9 set before SelectSystem; selecting a system did
// not overwrite it.
TEST_F(SupervisorLogicTest, FieldsBeforeAFailedCheckAreInMemoryButNothingIsSaved) {
  store.Record().Lifetime = 9.0f;
  logic.SelectSystem(1);
  TypeIdentity("HALF", "pw", "Name");
  logic.EntryEdited(Control::MolecularWeight, "100");
  logic.EntryEdited(Control::AbsorptionScaling, "0.5");
  logic.EntryEdited(Control::QuantumYield, "0.25");
  logic.EntryEdited(Control::Lifetime, "0.4");
  const SupervisorView view = logic.CreateSessionFile();

  EXPECT_EQ(view.messages, std::vector<std::string>{"Invalid lifetime."});
  // The checks that passed show their value again.
  EXPECT_EQ(view.entries.molecularWeight, "100.00");
  EXPECT_EQ(view.entries.quantumYield, "  0.25");
  EXPECT_EQ(view.entries.lifetime, "0.4");
  const SessionRecord& r = store.Record();
  EXPECT_EQ(r.FileTitle.Text(), "Orvex - Kalvirotexen Experiment");
  EXPECT_EQ(r.SessionReference.Text(), "HALF");
  EXPECT_EQ(r.Password.Text(), "pw");
  EXPECT_EQ(r.StudentNames.Text(), "Name");
  EXPECT_EQ(r.SystemNumber, 2);
  EXPECT_EQ(r.MolecularWeight, 100.0f);
  EXPECT_EQ(r.SolutePercent, 100.0f);
  EXPECT_EQ(r.AbsorptionScaling, 0.5f);
  EXPECT_EQ(r.QuantumYield, 0.25f);
  EXPECT_EQ(r.Lifetime, 9.0f);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Sessions()));
}

// FileTitle is set before the reference check, but a refused reference leaves SessionReference
// unchanged.
TEST_F(SupervisorLogicTest, AReferenceOnlyChangesFileTitleWhenItIsRefused) {
  store.Record().SessionReference.SetText("OLD");
  TypeIdentity("A/B");
  logic.CreateSessionFile();
  EXPECT_EQ(store.Record().FileTitle.Text(), "Orvex - Kalvirotexen Experiment");
  EXPECT_EQ(store.Record().SessionReference.Text(), "OLD");
}

// Reads little-endian values from a file image.
std::int32_t Int32At(const std::vector<std::byte>& image, std::size_t offset) {
  std::int32_t value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}
float SingleAt(const std::vector<std::byte>& image, std::size_t offset) {
  float value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}
// A string[32] field as its length and all 32 character bytes.
std::string ShortStringAt(const std::vector<std::byte>& image, std::size_t offset) {
  // 33 bytes: the length byte plus all 32 character bytes.
  return std::string(reinterpret_cast<const char*>(image.data()) + offset, 33);
}
// Builds the expected field: a length byte, the text and zero fill. The text must be at most 32
// bytes.
std::string Padded(const std::string& text) {
  std::string field(33, '\0');
  field[0] = static_cast<char>(text.size());
  std::memcpy(field.data() + 1, text.data(), text.size());
  return field;
}

// Strings are 33 bytes apart (0x00, 0x21, 0x42, 0x63), then an int32 at 0x84 and floats up to
// 0xA4. Each table holds 601 floats for 200 to 800 nm, 601 × 4 = 0x964 bytes. So the tables start
// at 0xA8, 0xA0C and 0x1370, and the measurement part begins at 0x1CD4.
TEST_F(SupervisorLogicTest, WritesTheHeaderAndTheMeasurementDefaultsByteForByte) {
  store.Record().DecayCounts[3][100] = 77;  // stale data that the refresh clears
  logic.RefreshScreen();
  logic.SelectSystem(1);
  TypeIdentity("LAB1", "Pass", "A. Student");
  ASSERT_EQ(logic.CreateSessionFile().messages, std::vector<std::string>{"Session file created."});

  const std::vector<std::byte> image = ReadFileBytes(SessionFile("LAB1"));
  ASSERT_EQ(image.size(), kSessionImageSize);
  EXPECT_EQ(ShortStringAt(image, 0x0000), Padded("Orvex - Kalvirotexen Experiment"));
  EXPECT_EQ(ShortStringAt(image, 0x0021), Padded("LAB1"));
  EXPECT_EQ(ShortStringAt(image, 0x0042), Padded("Pass"));
  EXPECT_EQ(ShortStringAt(image, 0x0063), Padded("A. Student"));
  EXPECT_EQ(Int32At(image, 0x0084), 2);
  EXPECT_EQ(SingleAt(image, 0x0088), 276.33f);
  EXPECT_EQ(SingleAt(image, 0x008C), 100.0f);
  EXPECT_EQ(SingleAt(image, 0x0090), 1.0f);
  EXPECT_EQ(SingleAt(image, 0x0094), 1.0f);
  EXPECT_EQ(SingleAt(image, 0x0098), 3.94f);
  EXPECT_EQ(SingleAt(image, 0x009C), 20.0f);
  EXPECT_EQ(SingleAt(image, 0x00A0), 20.0f);
  EXPECT_EQ(SingleAt(image, 0x00A4), 4.29f);
  for (int nm = 200; nm <= 800; ++nm) {
    const auto i = static_cast<std::size_t>(nm - 200) * 4;
    EXPECT_EQ(SingleAt(image, 0x00A8 + i), SolventAbsorption(2, nm)) << nm;
    EXPECT_EQ(SingleAt(image, 0x0A0C + i), SoluteAbsorption(1, nm)) << nm;
    EXPECT_EQ(SingleAt(image, 0x1370 + i), SoluteFluorescence(1, nm)) << nm;
  }

  // The measurement part holds exactly the defaults of a freshly reset record.
  auto reset = std::make_unique<SessionRecord>();
  ResetSessionData(*reset);
  std::vector<std::byte> expected(kSessionImageSize);
  EncodeSessionRecord(*reset, std::span<std::byte, kSessionImageSize>(expected));
  // Only the measurement part, from 0x1CD4 to the end, is compared with the encoding of a freshly
  // reset record.
  EXPECT_TRUE(std::equal(image.begin() + 0x1CD4, image.end(), expected.begin() + 0x1CD4));
}

// The 32-character password fills the whole field. The shorter one must leave zeros after it, not
// the earlier bytes.
TEST_F(SupervisorLogicTest, AShortPasswordAfterALongOneLeavesNoTraceOfIt) {
  TypeIdentity("FIRST", "AVeryLongPasswordOfThirtyTwoChar");
  logic.CreateSessionFile();
  TypeIdentity("SECOND", "x");
  logic.CreateSessionFile();
  EXPECT_EQ(ShortStringAt(ReadFileBytes(SessionFile("SECOND")), 0x0042), Padded("x"));
}

// The session file and the stored reference use the first 32 characters; the text record is named
// with all 40.
TEST_F(SupervisorLogicTest, AFortyCharacterReferenceNamesTheSessionFileByItsFirst32) {
  const std::string reference(40, 'R');
  logic.SetSaveTextRecord(true);
  TypeIdentity(reference);
  logic.CreateSessionFile();
  EXPECT_TRUE(std::filesystem::exists(SessionFile(reference.substr(0, 32))));
  EXPECT_TRUE(std::filesystem::exists(TextRecord(reference)));
  EXPECT_EQ(store.Record().SessionReference.Text(), reference.substr(0, 32));
}

// Lower case is upper-cased as soon as the entry is edited, as the view shows.
TEST_F(SupervisorLogicTest, ALowerCaseReferenceIsStoredAndNamesItsFilesInUpperCase) {
  logic.SetSaveTextRecord(true);
  TypeIdentity("lab7b");
  EXPECT_EQ(logic.View().entries.reference, "LAB7B");
  logic.CreateSessionFile();
  EXPECT_EQ(store.Record().SessionReference.Text(), "LAB7B");
  // Sorted, since directory_iterator gives no fixed order.
  const auto names = [this] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Sessions()))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }();
  EXPECT_EQ(names, (std::vector<std::string>{"LAB7B.qvx", "LAB7B.txt"}));
}

TEST_F(SupervisorLogicTest, WithoutTheTickOnlyTheSessionFileIsWritten) {
  TypeIdentity("ONLY");
  logic.CreateSessionFile();
  EXPECT_TRUE(std::filesystem::exists(SessionFile("ONLY")));
  EXPECT_FALSE(std::filesystem::exists(TextRecord("ONLY")));
}

// Lines end in CR LF, labels are padded to one width, and values appear as the entries show them.
TEST_F(SupervisorLogicTest, TheTextRecordListsTheSessionLineByLine) {
  logic.SetSaveTextRecord(true);
  TypeIdentity("LAB2", "Pw\xC3\xA9", "B. M\xC3\xBCller");  // é and ü are one cp1252 byte each
  logic.CreateSessionFile();
  const std::string expected =
      "Velqora - Kalvirotexen Experiment\r\n"
      "\r\n"
      "Session reference                    : LAB2\r\n"
      "Password                             : Pw\xE9\r\n"
      "Student names                        : B. M\xFCller\r\n"
      "\r\n"
      "System                               : Anthracence/nitromethane in Toluene\r\n"
      "Molecular weight                     : 276.33\r\n"
      "Absorption scaling factor            :   1.00\r\n"
      "Fluorescence quantum yield           :   1.00\r\n"
      "Fluorescence lifetime in nanoseconds :   3.07\r\n"
      "Quenching factor                     :  22.10\r\n"
      "\r\n";
  EXPECT_EQ(ReadFileText(TextRecord("LAB2")), expected);
}

// A folder at the text record's path makes that write fail. Both messages appear, and the session
// file stays complete.
TEST_F(SupervisorLogicTest, AFailedTextRecordIsReportedAndTheSessionFileStays) {
  std::filesystem::create_directory(TextRecord("BLOCKED"));  // a folder in the way
  logic.SetSaveTextRecord(true);
  TypeIdentity("BLOCKED");
  const SupervisorView view = logic.CreateSessionFile();
  EXPECT_EQ(view.messages,
            (std::vector<std::string>{"Session file created.", "File creation failed."}));
  EXPECT_EQ(ReadFileBytes(SessionFile("BLOCKED")).size(), kSessionImageSize);
}

// A supervisor retyping a student's reference, to mend a name, must not wipe the work.
class ReplacingASessionTest : public SupervisorLogicTest {
 protected:
  // ABC holds saved work (stock prepared, a decay count) while FRESH holds none; before keeps
  // ABC's bytes for comparison.
  ReplacingASessionTest() {
    logic.SetSaveTextRecord(true);
    WriteTestSession(dir.Path(), {"ABC", "old", "Ada Lovelace"}, [](SessionRecord& r) {
      r.StockPrepared = true;
      r.DecayCounts[3][100] = 42;
    });
    WriteTestSession(dir.Path(), {"FRESH", "old", "Grace Hopper"});
    before = ReadFileBytes(SessionFile("ABC"));
  }
  std::vector<std::byte> before;
};

// No answer is queued and the question defaults to No. Neither file changes, the view shows
// nothing, and the lock on ABC.qvx.lock is taken once and released once.
TEST_F(ReplacingASessionTest, NoWritesNeitherFileAndEnterMeansNo) {
  TypeIdentity("ABC", "new", "Ada King");
  const SupervisorView view = logic.CreateSessionFile();
  EXPECT_EQ(messages.questions,
            std::vector<std::string>{"The session ABC (Ada Lovelace) already exists, and work "
                                     "has been saved in it.\r\nReplace it with a new session?"});
  EXPECT_EQ(messages.questionDefaults, std::vector<DefaultAnswer>{DefaultAnswer::No});
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(ReadFileBytes(SessionFile("ABC")), before);
  EXPECT_FALSE(std::filesystem::exists(TextRecord("ABC")));
  // The lock taken for the write is given back.
  EXPECT_EQ(lock.taken, std::vector{dir.Sessions() / "ABC.qvx.lock"});
  EXPECT_EQ(lock.releases, 1);
}

// When no work would be lost the question says so. Yes writes the new password into the session
// and writes the text record.
TEST_F(ReplacingASessionTest, YesReplacesTheSessionAndTheQuestionSaysWhenNoWorkIsLost) {
  TypeIdentity("FRESH", "new", "Grace Hopper");
  messages.answers = {true};
  const SupervisorView view = logic.CreateSessionFile();
  EXPECT_EQ(messages.questions, std::vector<std::string>{
                                    "The session FRESH (Grace Hopper) already exists; no work "
                                    "has been saved in it yet.\r\nReplace it with a new session?"});
  EXPECT_EQ(view.messages, std::vector<std::string>{"Session file created."});
  auto onDisk = std::make_unique<SessionRecord>();
  ASSERT_TRUE(DecodeSessionRecord(ReadFileBytes(SessionFile("FRESH")), *onDisk));
  EXPECT_EQ(onDisk->Password.Text(), "new");
  EXPECT_TRUE(std::filesystem::exists(TextRecord("FRESH")));
}

// A 100-byte file is no whole session, so the question names the file rather than a session.
TEST_F(ReplacingASessionTest, AFileThatIsNoWholeSessionIsNamedAsAFile) {
  WriteFileBytes(SessionFile("SHORT"), std::vector<std::byte>(100));
  TypeIdentity("SHORT");
  logic.CreateSessionFile();
  EXPECT_EQ(messages.questions,
            std::vector<std::string>{"A file named SHORT.qvx already exists in the folder "
                                     "Sessions.\r\nReplace it with a new session?"});
}

TEST_F(ReplacingASessionTest, ANewSessionNeedsNoQuestion) {
  TypeIdentity("NEW");
  EXPECT_EQ(logic.CreateSessionFile().messages, std::vector<std::string>{"Session file created."});
  EXPECT_TRUE(messages.questions.empty());
}

// Although a yes answer is queued, a lock held elsewhere stops the replacement before any question
// is asked. The message names the other machine and the time, and both files stay unchanged.
TEST_F(ReplacingASessionTest, ASessionOpenForWorkIsNeverReplaced) {
  lock.takeAnswers = {{LockOutcome::HeldElsewhere, {"lab-pc-07", 4242, "16/12/2026 09:15:00"}}};
  messages.answers = {true};
  TypeIdentity("ABC", "new", "Ada King");
  const SupervisorView view = logic.CreateSessionFile();
  EXPECT_EQ(view.messages,
            std::vector<std::string>{"The session ABC is open for work on lab-pc-07 since "
                                     "16/12/2026 09:15:00.\r\nIt cannot be replaced while it "
                                     "is open there."});
  EXPECT_TRUE(messages.questions.empty());
  EXPECT_EQ(ReadFileBytes(SessionFile("ABC")), before);
  EXPECT_FALSE(std::filesystem::exists(TextRecord("ABC")));
}

// Without a Sessions folder, the store is built without a lock. The failure is reported once, as
// an info with a hint, and the view adds no message. The reference is still stored in the record.
TEST(SupervisorLogicWithoutSessionsFolder, ReportsTheFailedSaveOnlyOnce) {
  TempWorkDir dir(/*withSessions=*/false);
  FakeMessages messages;
  FakeNavigation navigation;
  SessionStore store(dir.Path(), messages);
  SupervisorLogic logic(store, messages, navigation);
  logic.Create();
  logic.RefreshScreen();
  logic.EntryEdited(Control::Reference, "NOWHERE");
  const SupervisorView view = logic.CreateSessionFile();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed.\r\n" +
                                                     MissingSessionsHint(dir.Path())});
  EXPECT_TRUE(view.messages.empty());  // never "Session file created."
  EXPECT_EQ(store.Record().SessionReference.Text(), "NOWHERE");
}

}  // namespace
