/*
 * Tests of the session image codec. EncodeSessionRecord writes a SessionRecord into an image of
 * exactly kSessionImageSize bytes, and DecodeSessionRecord reads one back. The helpers copy raw
 * int32, single and byte values out of the image at file offsets, so the checks see the layout
 * itself. The tests cover field offsets, exact round trips of random bytes, refusal of short
 * images, the field list tiling the whole image, ShortString text handling, ResetSessionData's
 * defaults and the fallback of out-of-range indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "session/session_codec.h"

namespace {

std::vector<std::byte> Encode(const SessionRecord& record) {
  std::vector<std::byte> image(kSessionImageSize);
  EncodeSessionRecord(record, std::span<std::byte, kSessionImageSize>(image));
  return image;
}

std::int32_t Int32At(const std::vector<std::byte>& image, std::size_t offset) {
  std::int32_t value = 0;
  // memcpy reads at any offset without alignment or aliasing trouble. The bytes are taken in the
  // host's order, so they match the little-endian file only on a little-endian host.
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

float SingleAt(const std::vector<std::byte>& image, std::size_t offset) {
  float value = 0;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

// An image of random bytes and the record decoded from it.
std::vector<std::byte> RandomImage(std::uint32_t seed, std::unique_ptr<SessionRecord>& record) {
  std::vector<std::byte> image(kSessionImageSize);
  // A fixed seed gives the same image on every run. Each byte takes the low 8 bits of one draw.
  std::mt19937 engine(seed);
  for (auto& b : image) b = static_cast<std::byte>(engine());
  record = std::make_unique<SessionRecord>();
  EXPECT_TRUE(DecodeSessionRecord(image, *record));
  return image;
}

std::uint8_t ByteAt(const std::vector<std::byte>& image, std::size_t offset) {
  return static_cast<std::uint8_t>(image[offset]);
}

TEST(SessionCodec, FieldsLandAtTheirFileOffsets) {
  auto r = std::make_unique<SessionRecord>();
  r->SessionReference.SetText("AB");
  r->StudentNames.SetText("Z");
  r->SystemNumber = 0x01020304;
  r->QuenchingFactor = 22.1f;
  r->SolventAbsorption[0] = 2.0f;
  r->SoluteAbsorption[600] = 40.0f;
  r->SoluteFluorescence[1] = 0.5f;
  r->StockPrepared = true;
  r->CurrentMeasurement = 7;
  r->SamplePrepared[9] = true;
  r->DataAnalysed[0] = true;
  r->StockConcentration = 5.0E-5f;
  r->QuencherConcentration[9] = 0.36927f;
  r->PromptCounts[0][0] = 11;
  r->PromptCounts[1][0] = 12;
  r->DecayCounts[9][4095] = 13;
  r->ExcitationWavelength = 3500;
  r->EmissionShutterOpen = true;
  r->DelayLines[5] = true;
  r->DetectorOn = true;
  r->LampOn = true;
  r->RateMeterSource = 4;
  r->AnalysisBackgroundLow[0] = 21;
  r->AnalysisChiSquared[9] = 1.25f;
  r->FittedCurve[0][0] = 3.5f;
  r->Residuals[9][4095] = -1.5f;
  r->LastTimeCalibration = 0.05f;

  const auto image = Encode(*r);
  // A ShortString is a length byte followed by its characters: "AB" puts 2 at 0x21 and 'A' at
  // 0x22.
  EXPECT_EQ(ByteAt(image, 0x0021), 2);
  EXPECT_EQ(ByteAt(image, 0x0022), 'A');
  EXPECT_EQ(ByteAt(image, 0x0063), 1);
  EXPECT_EQ(ByteAt(image, 0x0064), 'Z');
  EXPECT_EQ(ByteAt(image, 0x0084), 0x04);  // little-endian
  EXPECT_EQ(ByteAt(image, 0x0087), 0x01);
  EXPECT_EQ(SingleAt(image, 0x00A4), 22.1f);
  EXPECT_EQ(SingleAt(image, 0x00A8), 2.0f);
  // The spectra follow one another in 601 singles of 0x964 bytes each. 0xA8 + 0x964 = 0xA0C, 0xA0C
  // + 0x964 = 0x1370, and 0x1370 + 0x964 = 0x1CD4, where StockPrepared lies.
  EXPECT_EQ(SingleAt(image, 0x0A0C + 600 * 4), 40.0f);
  EXPECT_EQ(SingleAt(image, 0x1370 + 4), 0.5f);
  EXPECT_EQ(ByteAt(image, 0x1CD4), 1);
  EXPECT_EQ(Int32At(image, 0x1CD8), 7);
  EXPECT_EQ(ByteAt(image, 0x1CDC + 9), 1);
  EXPECT_EQ(ByteAt(image, 0x1CFA), 1);
  EXPECT_EQ(SingleAt(image, 0x1D1C), 5.0E-5f);
  EXPECT_EQ(SingleAt(image, 0x1D98 + 36), 0.36927f);
  EXPECT_EQ(Int32At(image, 0x1DC0), 11);
  EXPECT_EQ(Int32At(image, 0x1DC0 + 4096 * 4), 12);  // measurement after measurement
  // Each counts block is 10 × 4096 int32 = 0x28000 bytes, so DecayCounts starts at 0x1DC0 +
  // 0x28000 = 0x29DC0. Residuals likewise starts at 0x51F28 + 0x28000 = 0x79F28.
  EXPECT_EQ(Int32At(image, 0x29DC0 + (9 * 4096 + 4095) * 4), 13);
  EXPECT_EQ(Int32At(image, 0x51DC0), 3500);
  EXPECT_EQ(ByteAt(image, 0x51DDC), 1);
  EXPECT_EQ(ByteAt(image, 0x51DF0 + 5), 1);
  EXPECT_EQ(ByteAt(image, 0x51DFC), 1);
  EXPECT_EQ(ByteAt(image, 0x51E08), 1);
  EXPECT_EQ(Int32At(image, 0x51E0C), 4);
  EXPECT_EQ(Int32At(image, 0x51E10), 21);
  EXPECT_EQ(SingleAt(image, 0x51F00 + 36), 1.25f);
  EXPECT_EQ(SingleAt(image, 0x51F28), 3.5f);
  EXPECT_EQ(SingleAt(image, 0x79F28 + (9 * 4096 + 4095) * 4), -1.5f);
  EXPECT_EQ(SingleAt(image, 0xA1F38), 0.05f);
}

TEST(SessionCodec, ArbitraryBytesRoundTripExactly) {
  // Reserved bytes, string tails, length bytes above 32 and boolean bytes other than 0 and 1
  // all come back as they were.
  std::unique_ptr<SessionRecord> record;
  // An image of random bytes exercises every field, including bytes the record might otherwise
  // normalise.
  const auto image = RandomImage(12345, record);
  EXPECT_EQ(Encode(*record), image);
}

TEST(SessionCodec, ShortImageIsRefusedAndRecordKept) {
  auto record = std::make_unique<SessionRecord>();
  record->SessionReference.SetText("KEEP");
  record->DecayCounts[9][4095] = 99;
  // SessionRecord holds tens of thousands of counts and curve points, so the copy lives on the
  // heap.
  const auto before = std::make_unique<SessionRecord>(*record);

  // One byte short is enough to be refused, and the record must be left exactly as it was. An
  // empty span is refused too.
  std::vector<std::byte> image(kSessionImageSize - 1, std::byte{0x55});
  EXPECT_FALSE(DecodeSessionRecord(image, *record));
  EXPECT_TRUE(*record == *before);
  EXPECT_FALSE(DecodeSessionRecord({}, *record));
}

TEST(SessionCodec, LongerImageLoadsItsFirstRecord) {
  auto original = std::make_unique<SessionRecord>();
  original->Password.SetText("first");
  auto image = Encode(*original);
  // Only the first kSessionImageSize bytes are read; the 100 trailing bytes of 0x7F are ignored.
  image.resize(kSessionImageSize + 100, std::byte{0x7F});

  auto record = std::make_unique<SessionRecord>();
  ASSERT_TRUE(DecodeSessionRecord(image, *record));
  EXPECT_EQ(record->Password.Text(), "first");
}

TEST(SessionCodec, FieldListTilesTheImage) {
  const std::vector<SessionImageField> fields = SessionImageFields();
  std::size_t next = 0;
  // Each field must start where the one before it ended and be non-empty. This means no gaps and
  // no overlaps.
  for (const SessionImageField& field : fields) {
    ASSERT_EQ(field.offset, next);
    ASSERT_GT(field.elementSize * field.count, 0u);
    next += field.elementSize * field.count;
  }
  // The last field ends at 0xA1F38 + 4 = 0xA1F3C, which is 663,356 bytes.
  EXPECT_EQ(next, kSessionImageSize);

  struct Expected {
    std::size_t offset, elementSize, count;
  };
  // These are spot checks: a 33-byte ShortString, 601 singles, three reserved bytes, 10 × 4096 =
  // 40960 counts, six delay-line flags and the final single.
  for (const Expected e :
       {Expected{0x0021, 1, 33}, Expected{0x00A8, 4, 601}, Expected{0x1CD5, 1, 3},
        Expected{0x1DC0, 4, 40960}, Expected{0x51DF0, 1, 6}, Expected{0xA1F38, 4, 1}}) {
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const SessionImageField& f) {
      return f.offset == e.offset;
    });
    ASSERT_NE(field, fields.end()) << e.offset;
    EXPECT_EQ(field->elementSize, e.elementSize) << e.offset;
    EXPECT_EQ(field->count, e.count) << e.offset;
  }
}

TEST(ShortString, CutsToThirtyTwoCharactersAndZeroesTheTail) {
  ShortString s;
  // Text longer than 32 is cut to 32. A shorter text set later must zero the old characters behind
  // it.
  s.SetText(std::string(40, 'X'));
  EXPECT_EQ(s.length, 32);
  EXPECT_EQ(s.Text(), std::string(32, 'X'));

  s.SetText("y");
  EXPECT_EQ(s.length, 1);
  for (std::size_t i = 1; i < s.chars.size(); ++i) EXPECT_EQ(s.chars[i], 0) << i;
}

TEST(ShortString, StoresWindowsAnsiAndReadsUtf8) {
  ShortString s;
  // UTF-8 input is stored one byte per character in the Windows-1252 code page: ü is 0xFC and € is
  // 0x80. The snowman has no byte there and becomes '?'. The length therefore counts 11
  // characters, not UTF-8 bytes. Text() converts back to UTF-8.
  s.SetText("Müller €5 ☃");
  EXPECT_EQ(s.length, 11);
  EXPECT_EQ(s.chars[1], 0xFC);  // ü
  EXPECT_EQ(s.chars[7], 0x80);  // €
  EXPECT_EQ(s.chars[10], '?');  // not in the code page
  EXPECT_EQ(s.Text(), "Müller €5 ?");
}

TEST(ShortString, DamagedLengthReadsAsThirtyTwo) {
  ShortString s;
  // A length byte above 32 is read as 32, so Text() never runs past the array.
  s.length = 200;
  s.chars.fill('Q');
  EXPECT_EQ(s.Text(), std::string(32, 'Q'));
}

TEST(ResetSessionData, SetsDefaultsAndLeavesHeaderAndReservedBytes) {
  std::unique_ptr<SessionRecord> r;
  // Starting from random bytes shows which bytes the reset leaves alone, not only which fields it
  // writes.
  const auto image = RandomImage(7, r);

  ResetSessionData(*r);
  const auto after = Encode(*r);
  // Header 0000..1CD3 and the reserved bytes untouched.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 0x1CD4, after.begin()));
  for (const std::size_t offset :
       {0x1CD5, 0x1CD6, 0x1CD7, 0x51DCD, 0x51DDF, 0x51DF6, 0x51DF7, 0x51DFD, 0x51E0B})
    EXPECT_EQ(after[offset], image[offset]) << std::hex << offset;

  EXPECT_FALSE(r->StockPrepared);
  EXPECT_EQ(r->CurrentMeasurement, 1);
  for (int m = 0; m < kMeasurementCount; ++m) {
    EXPECT_FALSE(r->SamplePrepared[m] || r->PromptMeasured[m] || r->DecayMeasured[m] ||
                 r->DataAnalysed[m]);
    EXPECT_EQ(r->QuencherVolumeIndex[m], 0);
    EXPECT_EQ(r->QuencherConcentration[m], 0.0f);
    EXPECT_EQ(r->AnalysisBackgroundLow[m], 1);
    EXPECT_EQ(r->AnalysisBackgroundHigh[m], 2);
    EXPECT_EQ(r->AnalysisDecayLow[m], 3);
    EXPECT_EQ(r->AnalysisDecayHigh[m], 4);
    EXPECT_EQ(r->AnalysisLifetime[m], 0.0f);
    for (int c = 0; c < kChannelCount; ++c) {
      // The bitwise OR checks both arrays with one assertion. ASSERT stops at the first non-zero
      // channel instead of reporting thousands of failures.
      ASSERT_EQ(r->PromptCounts[m][c] | r->DecayCounts[m][c], 0);
      ASSERT_EQ(r->FittedCurve[m][c], 0.0f);
      ASSERT_EQ(r->Residuals[m][c], 0.0f);
    }
  }
  EXPECT_EQ(r->SoluteWeight, 0.0f);
  EXPECT_EQ(r->StockConcentration, 0.0f);
  EXPECT_EQ(r->ExcitationWavelength, 2000);
  EXPECT_EQ(r->EmissionWavelength, 2000);
  EXPECT_EQ(r->ExcitationBandpass, 1);
  EXPECT_EQ(r->EmissionFilter, 1);
  EXPECT_FALSE(r->ExcitationShutterOpen || r->EmissionShutterOpen || r->DetectorOn || r->LampOn);
  EXPECT_EQ(r->SampleTemperature, 2000);
  EXPECT_EQ(r->TacRange, 1);
  EXPECT_EQ(r->TacMultiplier, 1);
  EXPECT_EQ(r->DelaySide, 1);
  for (const auto line : r->DelayLines) EXPECT_FALSE(line);
  EXPECT_EQ(r->DetectorNumber, 1);
  EXPECT_EQ(r->LampNumber, 1);
  EXPECT_EQ(r->LampFrequency, 1000);
  EXPECT_EQ(r->RateMeterSource, 1);
  EXPECT_EQ(r->LastBackgroundLow, 1);
  EXPECT_EQ(r->LastBackgroundHigh, 2);
  EXPECT_EQ(r->LastDecayLow, 3);
  EXPECT_EQ(r->LastDecayHigh, 4);
  EXPECT_EQ(r->LastTimeCalibration, 0.0f);
}

TEST(CheckedIndex, OutOfRangeFallsBackToTheDefault) {
  auto r = std::make_unique<SessionRecord>();
  for (const auto& [stored, shown] :
       {std::pair{1, 1}, {10, 10}, {0, 1}, {11, 1}, {-5, 1}, {INT32_MIN, 1}, {INT32_MAX, 1}}) {
    r->CurrentMeasurement = stored;
    EXPECT_EQ(CurrentMeasurementOf(*r), shown) << stored;
  }
  // With 0 to 4 as the range, 4 at the inclusive top is kept and 5 gets the fallback 0.
  EXPECT_EQ(CheckedIndex(5, 0, 4, 0), 0);
  EXPECT_EQ(CheckedIndex(4, 0, 4, 0), 4);
}

}  // namespace
