/*
 * Converts a SessionRecord to and from its flat little-endian file image, and lists the fields of
 * that image. One template walk, VisitFields, visits each field in file order. It runs with a
 * Writer to encode, a Reader to decode or a Layout to record offsets and sizes, and each visitor
 * advances its own position by the bytes it visits. Writer and Reader assert every offset marked
 * with At, ending at kSessionImageSize. A field added, removed or resized without a matching
 * change to the walk therefore stops a debug build.
 */
#include "session/session_codec.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

static_assert(std::endian::native == std::endian::little,
              "the session image is little-endian and is copied field by field");

namespace {

// Walks every field of a record in file order. The same walk encodes and decodes, so the
// two can never disagree about the layout; `At` marks the documented offsets.
template <typename Record, typename Visitor>
void VisitFields(Record& r, Visitor& v) {
  v.At(0x0000), v(r.FileTitle);
  v.At(0x0021), v(r.SessionReference);
  v.At(0x0042), v(r.Password);
  v.At(0x0063), v(r.StudentNames);
  v.At(0x0084), v(r.SystemNumber);
  v(r.MolecularWeight);
  v(r.SolutePercent);
  v(r.AbsorptionScaling);
  v(r.QuantumYield);
  v(r.Lifetime);
  v(r.TemperatureMin);
  v(r.TemperatureMax);
  v.At(0x00A4), v(r.QuenchingFactor);
  v.At(0x00A8), v(r.SolventAbsorption);
  v.At(0x0A0C), v(r.SoluteAbsorption);
  v.At(0x1370), v(r.SoluteFluorescence);
  v.At(0x1CD4), v(r.StockPrepared);
  v(r.Reserved1CD5);
  v.At(0x1CD8), v(r.CurrentMeasurement);
  v.At(0x1CDC), v(r.SamplePrepared);
  v.At(0x1CE6), v(r.PromptMeasured);
  v.At(0x1CF0), v(r.DecayMeasured);
  v.At(0x1CFA), v(r.DataAnalysed);
  v.At(0x1D04), v(r.SoluteWeight);
  v(r.StockFlaskIndex);
  v(r.StockVolume);
  v(r.AliquotIndex);
  v(r.DilutionFlaskIndex);
  v(r.DilutionVolume);
  v.At(0x1D1C), v(r.StockConcentration);
  v.At(0x1D20), v(r.QuencherVolumeIndex);
  v.At(0x1D48), v(r.QuencherStrengthIndex);
  v.At(0x1D70), v(r.SampleVolume);
  v.At(0x1D98), v(r.QuencherConcentration);
  v.At(0x1DC0), v(r.PromptCounts);
  // PromptCounts is 10 histograms of 4096 four-byte counts: 0x1DC0 plus 163,840 bytes is 0x29DC0,
  // where DecayCounts starts.
  v.At(0x29DC0), v(r.DecayCounts);
  v.At(0x51DC0), v(r.ExcitationWavelength);
  v(r.ExcitationBandpass);
  v(r.ExcitationFilter);
  v.At(0x51DCC), v(r.ExcitationShutterOpen);
  v(r.Reserved51DCD);
  v.At(0x51DD0), v(r.EmissionWavelength);
  v(r.EmissionBandpass);
  v(r.EmissionFilter);
  v.At(0x51DDC), v(r.EmissionShutterOpen);
  v(r.Reserved51DDD);
  v.At(0x51DE0), v(r.SampleTemperature);
  v(r.TacRange);
  v(r.TacMultiplier);
  v(r.DelaySide);
  v.At(0x51DF0), v(r.DelayLines);
  v(r.Reserved51DF6);
  v.At(0x51DF8), v(r.DetectorNumber);
  v(r.DetectorOn);
  v(r.Reserved51DFD);
  v.At(0x51E00), v(r.LampNumber);
  v(r.LampFrequency);
  v.At(0x51E08), v(r.LampOn);
  v(r.Reserved51E09);
  v.At(0x51E0C), v(r.RateMeterSource);
  v.At(0x51E10), v(r.AnalysisBackgroundLow);
  v.At(0x51E38), v(r.AnalysisBackgroundHigh);
  v.At(0x51E60), v(r.AnalysisDecayLow);
  v.At(0x51E88), v(r.AnalysisDecayHigh);
  v.At(0x51EB0), v(r.AnalysisTimeCalibration);
  v.At(0x51ED8), v(r.AnalysisLifetime);
  v.At(0x51F00), v(r.AnalysisChiSquared);
  v.At(0x51F28), v(r.FittedCurve);
  v.At(0x79F28), v(r.Residuals);
  v.At(0xA1F28), v(r.LastBackgroundLow);
  v(r.LastBackgroundHigh);
  v(r.LastDecayLow);
  v(r.LastDecayHigh);
  v.At(0xA1F38), v(r.LastTimeCalibration);
  // The final check confirms that the walk covers exactly the 663,356-byte image.
  v.At(kSessionImageSize);
}

template <typename T>
constexpr bool kIsScalar =
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::uint8_t>;

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// An array of scalars lies in memory as its bytes in the file do, so it is copied in one
// piece: element by element, the 80,000 counts and curve points of a record cost most of the
// time of a save or a load.
template <typename T>
constexpr bool kIsScalarArray = false;
// The size test requires the array to hold no padding, because a single memcpy of sizeof(T) bytes
// would copy any padding into the file.
template <typename T, std::size_t N>
constexpr bool kIsScalarArray<std::array<T, N>> = kIsScalar<T> &&
                                                  sizeof(std::array<T, N>) == N * sizeof(T);

// Scalars are copied as their little-endian bytes; the static_assert above makes a plain
// copy the right byte order.
class Writer {
 public:
  explicit Writer(std::byte* out) : m_out(out) {}

  void At([[maybe_unused]] std::size_t offset) const { assert(m_pos == offset); }

  // The branch is chosen at compile time. Scalars and padding-free scalar arrays are copied whole,
  // ByteFlag as its raw byte and ShortString as its length byte then 32 chars. Any other array
  // goes element by element, as for DelayLines or the per-measurement histograms, and each inner
  // Histogram is then copied whole. A type that matches none of these fails the static_assert.
  template <typename T>
  void operator()(const T& value) {
    if constexpr (kIsScalar<T>) {
      std::memcpy(m_out + m_pos, &value, sizeof(T));
      m_pos += sizeof(T);
    } else if constexpr (kIsScalarArray<T>) {
      std::memcpy(m_out + m_pos, value.data(), sizeof(T));
      m_pos += sizeof(T);
    } else if constexpr (std::is_same_v<T, ByteFlag>) {
      (*this)(value.raw);
    } else if constexpr (std::is_same_v<T, ShortString>) {
      (*this)(value.length);
      (*this)(value.chars);
    } else {
      static_assert(IsArray<T>::value);
      for (const auto& element : value) (*this)(element);
    }
  }

 private:
  std::byte* m_out;
  std::size_t m_pos = 0;
};

class Reader {
 public:
  explicit Reader(const std::byte* in) : m_in(in) {}

  void At([[maybe_unused]] std::size_t offset) const { assert(m_pos == offset); }

  // Mirrors Writer branch for branch over the same walk, so each field's bytes are read from the
  // place Writer put them.
  template <typename T>
  void operator()(T& value) {
    if constexpr (kIsScalar<T>) {
      std::memcpy(&value, m_in + m_pos, sizeof(T));
      m_pos += sizeof(T);
    } else if constexpr (kIsScalarArray<T>) {
      std::memcpy(value.data(), m_in + m_pos, sizeof(T));
      m_pos += sizeof(T);
    } else if constexpr (std::is_same_v<T, ByteFlag>) {
      (*this)(value.raw);
    } else if constexpr (std::is_same_v<T, ShortString>) {
      (*this)(value.length);
      (*this)(value.chars);
    } else {
      static_assert(IsArray<T>::value);
      for (auto& element : value) (*this)(element);
    }
  }

 private:
  const std::byte* m_in;
  std::size_t m_pos = 0;
};

// Lists the fields the walk visits instead of copying them.
class Layout {
 public:
  void At(std::size_t) const {}

  // Records each field without copying it. A ShortString gives element size 1 and count 33;
  // PerMeasurement<Histogram> gives element size 4 and count 40,960.
  template <typename T>
  void operator()(const T& value) {
    const std::size_t elementSize = ElementSize<T>();
    m_fields.push_back({m_pos, elementSize, sizeof value / elementSize});
    m_pos += sizeof value;
  }

  // Can be called only on an rvalue, so the list is moved out once and not copied.
  std::vector<SessionImageField> Fields() && { return std::move(m_fields); }

 private:
  template <typename T>
  static constexpr std::size_t ElementSize() {
    if constexpr (kIsScalar<T>)
      return sizeof(T);
    else if constexpr (std::is_same_v<T, ByteFlag> || std::is_same_v<T, ShortString>)
      return 1;
    else
      return ElementSize<typename T::value_type>();
  }

  std::vector<SessionImageField> m_fields;
  std::size_t m_pos = 0;
};

}  // namespace

std::vector<SessionImageField> SessionImageFields() {
  Layout layout;
  // A default record serves only for its field sizes; the walk never reads its values.
  const SessionRecord record;
  VisitFields(record, layout);
  return std::move(layout).Fields();
}

void EncodeSessionRecord(const SessionRecord& record,
                         std::span<std::byte, kSessionImageSize> image) {
  // The fixed-extent span guarantees kSessionImageSize bytes, so the writer needs no bounds check
  // of its own.
  Writer writer(image.data());
  VisitFields(record, writer);
}

bool DecodeSessionRecord(std::span<const std::byte> image, SessionRecord& record) {
  if (image.size() < kSessionImageSize) return false;
  // Past the size check nothing can fail, so the record is replaced whole or not at all.
  Reader reader(image.data());
  VisitFields(record, reader);
  return true;
}
