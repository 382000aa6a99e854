/*
 * Turns a data packet's rows and text settings to and from text, and swaps those settings in and
 * out of the process-wide formatting settings. A data format resolves its unset values when read,
 * and InitDataFormat copies the results into a packet, which from then on holds concrete values.
 * For one conversion, the guard calls SaveDataFormat, LoadDataFormat and finally RestDataFormat,
 * with the saved values kept in the packet itself. Text from a stream and text from a form file's
 * byte block both end in LoadFromText, which splits it with the cached line format.
 */
#include "core/data/wex_data_packet.h"

#include <array>

#include "core/data/messages.h"
#include "rtl/classes/filer.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/classes/text_file.h"
#include "rtl/system/format_settings.h"
#include "rtl/typinfo/register.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexDataFormat)
RTL_PUBLISHED(TWexDataFormat) {
  using F = TWexDataFormat;
  P.Property("DateFormat", &F::GetDateFormat, &F::SetDateFormat).Stored(&F::IsDateFormatStored);
  P.Property("DateSeparator", &F::GetDateSeparator, &F::SetDateSeparator)
      .Stored(&F::IsDateSeparatorStored);
  P.Property("DecimalSeparator", &F::GetDecimalSeparator, &F::SetDecimalSeparator)
      .Stored(&F::IsDecimalSeparatorStored);
  // The defaults here must equal the initial values in the class. A property at its default is
  // left out of the form file, so a mismatch would load as another value.
  P.Property("Delimiter", &F::GetDelimiter, &F::SetDelimiter).Default(u',');
  P.Property("HeaderRow", &F::GetHeaderRow, &F::SetHeaderRow).Default(true);
  P.Property("QuoteChar", &F::GetQuoteChar, &F::SetQuoteChar).Default(u'"');
  P.Property("TimeFormat", &F::GetTimeFormat, &F::SetTimeFormat).Stored(&F::IsTimeFormatStored);
  P.Property("TimeSeparator", &F::GetTimeSeparator, &F::SetTimeSeparator)
      .Stored(&F::IsTimeSeparatorStored);
}

RTL_IMPLEMENT_CLASS(TWexDataAssign)

RTL_IMPLEMENT_CLASS(TWexDataPacket)
RTL_PUBLISHED(TWexDataPacket) {
  using D = TWexDataPacket;
  P.Property("Delimiter", &D::GetDelimiter, &D::SetDelimiter).Default(u',');
  P.Property("QuoteChar", &D::GetQuoteChar, &D::SetQuoteChar).Default(u'"');
  P.Property("HeaderRow", &D::GetHeaderRow, &D::SetHeaderRow).Default(true);
  // No fixed default is declared from here on: these values start as the process-wide settings at
  // construction, which can differ where the form is loaded.
  P.Property("DecimalSeparator", &D::GetDecimalSeparator, &D::SetDecimalSeparator);
  P.Property("DateSeparator", &D::GetDateSeparator, &D::SetDateSeparator);
  P.Property("TimeSeparator", &D::GetTimeSeparator, &D::SetTimeSeparator);
  P.Property("DateFormat", &D::GetDateFormat, &D::SetDateFormat);
  P.Property("TimeFormat", &D::GetTimeFormat, &D::SetTimeFormat);
}

// --- TWexDataFormat

TWexDataFormat::TWexDataFormat() = default;

TWexDataFormat::~TWexDataFormat() = default;

void TWexDataFormat::Assign(const TPersistent* Source) {
  // The cast also gives null for a null Source, so both cases take the inherited path before any
  // field is touched.
  const auto* format = dynamic_cast<const TWexDataFormat*>(Source);
  if (format == nullptr) {
    Inherited::Assign(Source);
    return;
  }
  // The fields are copied directly, since the getters would turn an unset separator into the
  // process-wide one of this moment and fix it there.
  FDelimiter = format->FDelimiter;
  FQuoteChar = format->FQuoteChar;
  FHeaderRow = format->FHeaderRow;
  FDecimalSeparator = format->FDecimalSeparator;
  FDateSeparator = format->FDateSeparator;
  FTimeSeparator = format->FTimeSeparator;
  FDateFormat = format->FDateFormat;
  FTimeFormat = format->FTimeFormat;
}

String TWexDataFormat::GetDateFormat() const {
  return FDateFormat.empty() ? FormatSettings().ShortDateFormat : FDateFormat;
}

WideChar TWexDataFormat::GetDateSeparator() const {
  return FDateSeparator != 0 ? FDateSeparator : FormatSettings().DateSeparator;
}

WideChar TWexDataFormat::GetDecimalSeparator() const {
  return FDecimalSeparator != 0 ? FDecimalSeparator : FormatSettings().DecimalSeparator;
}

String TWexDataFormat::GetTimeFormat() const {
  return FTimeFormat.empty() ? FormatSettings().LongTimeFormat : FTimeFormat;
}

WideChar TWexDataFormat::GetTimeSeparator() const {
  return FTimeSeparator != 0 ? FTimeSeparator : FormatSettings().TimeSeparator;
}

// --- TWexDataPacket

TWexDataPacket::TWexDataPacket()
    : FDecimalSeparator(FormatSettings().DecimalSeparator),
      FDateSeparator(FormatSettings().DateSeparator),
      FTimeSeparator(FormatSettings().TimeSeparator),
      FDateFormat(FormatSettings().ShortDateFormat),
      FTimeFormat(FormatSettings().LongTimeFormat) {}

TWexDataPacket::~TWexDataPacket() = default;

const TWexLineFormat& TWexDataPacket::GetLineFormat() const {
  // The string list's Delimiter and QuoteChar change through setters, Assign and form files
  // without telling the packet, so the format is checked against them instead.
  if (FLineFormatDelimiter != GetDelimiter() || FLineFormatQuoteChar != GetQuoteChar()) {
    // The new format is built before the two characters are recorded. If building it throws, they
    // still differ and the next call tries again.
    FLineFormat = TWexLineFormat(GetDelimiter(), GetQuoteChar());
    FLineFormatDelimiter = GetDelimiter();
    FLineFormatQuoteChar = GetQuoteChar();
  }
  return FLineFormat;
}

// The stream is read in full before LoadFromText clears anything, so a failed read leaves the old
// lines in place.
void TWexDataPacket::LoadFromStream(TStream& Stream) { LoadFromText(ReadText(Stream)); }

void TWexDataPacket::LoadFromText(std::string_view Text) {
  TUpdateGuard guard(*this);
  // Text must not point into the packet's own lines, because they are dropped before it is split.
  Clear();
  for (std::string_view line : GetLineFormat().SplitLines(Text)) Add(line);
}

std::unique_ptr<TWexDataFormat> TWexDataPacket::CreateSaveFormat() {
  return std::make_unique<TWexDataFormat>();
}

void TWexDataPacket::InitDataFormat(const TWexDataFormat* DataFormat) {
  if (DataFormat == nullptr) return;
  SetDelimiter(DataFormat->GetDelimiter());
  SetQuoteChar(DataFormat->GetQuoteChar());
  FHeaderRow = DataFormat->GetHeaderRow();
  // The getters resolve unset values here. With a process-wide decimal separator of ';', an unset
  // one arrives as ';' and stays so when the process-wide setting changes later.
  FDecimalSeparator = DataFormat->GetDecimalSeparator();
  FDateSeparator = DataFormat->GetDateSeparator();
  FTimeSeparator = DataFormat->GetTimeSeparator();
  FDateFormat = DataFormat->GetDateFormat();
  FTimeFormat = DataFormat->GetTimeFormat();
}

void TWexDataPacket::LoadDataFormat() {
  TFormatSettings& settings = FormatSettings();
  if (FDecimalSeparator != 0) settings.DecimalSeparator = FDecimalSeparator;
  if (FDateSeparator != 0) settings.DateSeparator = FDateSeparator;
  if (FTimeSeparator != 0) settings.TimeSeparator = FTimeSeparator;
  // The formats have no unset check as the separators do: an empty one is installed as it is.
  settings.ShortDateFormat = FDateFormat;
  settings.LongTimeFormat = FTimeFormat;
}

void TWexDataPacket::RestDataFormat() {
  // SaveDataFormat has to come first. Without it the saved format is still unset, its getters
  // answer the current settings, and the assignments below change nothing.
  const TWexDataFormat& saved = FSaveFormat.Get();
  TFormatSettings& settings = FormatSettings();
  settings.DecimalSeparator = saved.GetDecimalSeparator();
  settings.DateSeparator = saved.GetDateSeparator();
  settings.TimeSeparator = saved.GetTimeSeparator();
  settings.ShortDateFormat = saved.GetDateFormat();
  settings.LongTimeFormat = saved.GetTimeFormat();
}

void TWexDataPacket::SaveDataFormat() {
  // There is one saved set per packet, so a second save before the restore overwrites the first.
  TWexDataFormat& saved = FSaveFormat.Get();
  const TFormatSettings& settings = FormatSettings();
  saved.SetDecimalSeparator(settings.DecimalSeparator);
  saved.SetDateSeparator(settings.DateSeparator);
  saved.SetTimeSeparator(settings.TimeSeparator);
  saved.SetDateFormat(settings.ShortDateFormat);
  saved.SetTimeFormat(settings.LongTimeFormat);
}

void TWexDataPacket::DefineProperties(TFiler* Filer) {
  const bool hasData = HasStringData(Filer->GetAncestor());
  Filer->DefineProperty(
      "Strings", [this](TValueReader& Reader) { ReadStringData(Reader); },
      [this](TValueWriter& Writer) { WriteStringData(Writer); },
      hasData && FDataStorage == dsStrings);
  Filer->DefineBinaryProperty(
      "Storage", [this](TStream& Stream) { ReadStreamData(Stream); },
      [this](TStream& Stream) { WriteStreamData(Stream); }, hasData && FDataStorage == dsStorage);
}

void TWexDataPacket::ReadStreamData(TStream& Stream) {
  std::array<Byte, 4> head;
  Stream.ReadBuffer(head.data(), static_cast<Integer>(head.size()));
  // N is little-endian whatever the machine: its last byte is the most significant.
  Cardinal bits = 0;
  // Going from the last byte to the first, the bytes 05 01 00 00 give 0, 0, 1 and then 1 * 256 + 5
  // = 261.
  for (auto byte = head.rbegin(); byte != head.rend(); ++byte) bits = bits << 8 | *byte;
  const auto size = static_cast<Integer>(bits);
  // A length with its top bit set becomes negative here: FF FF FF FF reads as -1.
  if (size < 0) throw EReadError(SDataPacketBlockNegative, {size});
  const Int64 left = Stream.GetSize() - Stream.GetPosition();
  if (size > left) throw EReadError(SDataPacketBlockTooLong, {size, left});
  // The length must match the rest of the block exactly: 10 with 12 bytes left is refused, just as
  // 12 with 10 left is.
  if (size < left) throw EReadError(SDataPacketBlockTooShort, {size, left});
  // An empty block returns before LoadFromText, so lines already in the packet stay.
  if (size == 0) return;
  String bytes(static_cast<std::size_t>(size), '\0');
  Stream.ReadBuffer(bytes.data(), size);
  LoadFromText(DecodeText(bytes));
}

void TWexDataPacket::WriteStreamData(TStream& Stream) const {
  // The text goes to memory first because its length has to be written ahead of it.
  TMemoryStream text;
  SaveToStream(text);
  const auto size = static_cast<Cardinal>(text.GetSize());
  // The lowest byte goes first, in the order ReadStreamData expects: 261 is written as 05 01 00
  // 00.
  const std::array<Byte, 4> head = {static_cast<Byte>(size), static_cast<Byte>(size >> 8),
                                    static_cast<Byte>(size >> 16), static_cast<Byte>(size >> 24)};
  Stream.WriteBuffer(head.data(), static_cast<Integer>(head.size()));
  Stream.CopyFrom(text, 0);
}

// --- TWexDataAssign

TWexDataAssign::TWexDataAssign() = default;

TWexDataAssign::~TWexDataAssign() = default;

// --- TWexDataFormatGuard

TWexDataFormatGuard::TWexDataFormatGuard(TWexDataPacket& Packet) : FPacket(Packet) {
  // FThreadSettings is already constructed at this point, so the save and the load both work on
  // the thread's own copy.
  FPacket.SaveDataFormat();
  try {
    FPacket.LoadDataFormat();
  } catch (...) {
    // A constructor that throws never gets its destructor run, so a partly installed set of
    // settings is put back here.
    FPacket.RestDataFormat();
    throw;
  }
}

// The body runs before the members are destroyed, so the packet's restore still reaches the
// thread's copy before FThreadSettings ends.
TWexDataFormatGuard::~TWexDataFormatGuard() { FPacket.RestDataFormat(); }

}  // namespace wex
