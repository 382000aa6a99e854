// The data format, the data packet and the data-assign list of a TWexCustomData: how its rows
// travel as text lines, and which fields they feed when they come from another dataset.
//
// TWexDataFormat (published as DataFormat) holds the user's settings for text files and for
// captured packets: delimiter, quote character, header row, and the decimal, date and time
// separators and date and time formats with which values become text. A separator or format
// left unset (#0, empty) stands for the process-wide setting current when it is read.
//
// TWexDataPacket (published as DataPacket) is the list of text lines that carries rows in and
// out of the form file, text and CSV files and other datasets: one row per line in the line
// format of wex_line_format.h, optionally after one header line of field names. It carries the
// settings its values were written with, and installs them as the process-wide formatting
// settings for the duration of one conversion:
//
//   packet->InitDataFormat(dataSet->GetDataFormat());   // when the packet is being written
//   {
//     TWexDataFormatGuard exchange(*packet);          // SaveDataFormat, LoadDataFormat
//     ... field texts to and from values ...
//   }                                                 // RestDataFormat, also on an exception
//
// In a form file the packet's lines are stored as the extra property "Strings" (a list of
// strings) or "Storage" (a byte block: a 32-bit little-endian length N, then N bytes of text,
// each line followed by CR LF), as the packet's DataStorage chooses (the owning dataset's
// DataStorage property reads and writes it); either is read whatever DataStorage says.
//
// TWexDataAssign (published as DataAssign) says which source field feeds which field of the
// dataset when it takes rows from another dataset. Each line is "FieldName=SourceFieldName"; an
// empty SourceFieldName keeps the field out of every assignment, and a field without a line is
// fed from the source field of its own name. Names compare as the string list compares them,
// ignoring case; in a form file the lines are stored as the string list stores them:
//
//   dataSet->GetDataAssign()->Add("ID=CustNo");    // ID takes the source's CustNo
//   dataSet->GetDataAssign()->Add("Notes=");       // Notes takes nothing
//
// The format exchange installs the packet's settings for the calling thread alone: another thread
// formatting or parsing meanwhile keeps its own. Like every component, these objects are used by
// one thread at a time.
#pragma once

#include <memory>

#include "core/data/wex_line_format.h"
#include "core/export.h"
#include "rtl/classes/created_on_first_use.h"
#include "rtl/classes/persistent.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/format_settings.h"
#include "rtl/typinfo/type_registry.h"

namespace wex {

// Where the data packet is kept in the form file: as a list of strings, or as a byte block.
enum TWexDataStorage : rtl::Byte { dsStrings, dsStorage };
RTL_ENUMERATION(TWexDataStorage, dsStrings, dsStorage)

class WEXCORE_API TWexDataFormat : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TWexDataFormat, rtl::TPersistent)

 public:
  // Comma, double quote, a header row; every separator and format unset.
  TWexDataFormat();
  ~TWexDataFormat() override;

  // From another data format: the eight settings as they are held (an unset one stays unset);
  // FileNameStored is kept. Any other source, or nil, raises the assignment error and changes
  // nothing.
  void Assign(const rtl::TPersistent* Source) override;

  // --- Published, in the order a form file lists them. The separators and formats read as
  // the process-wide setting while unset, and are stored while FileNameStored is true (so a
  // form whose dataset names a file records the settings the file was written with) or while
  // they are set.
  rtl::String GetDateFormat() const;
  void SetDateFormat(const rtl::String& Value) { FDateFormat = Value; }
  bool IsDateFormatStored() const { return FFileNameStored || !FDateFormat.empty(); }
  rtl::WideChar GetDateSeparator() const;
  void SetDateSeparator(rtl::WideChar Value) { FDateSeparator = Value; }
  bool IsDateSeparatorStored() const { return FFileNameStored || FDateSeparator != 0; }
  rtl::WideChar GetDecimalSeparator() const;
  void SetDecimalSeparator(rtl::WideChar Value) { FDecimalSeparator = Value; }
  bool IsDecimalSeparatorStored() const { return FFileNameStored || FDecimalSeparator != 0; }
  // #0 sets the comma.
  rtl::WideChar GetDelimiter() const { return FDelimiter; }
  void SetDelimiter(rtl::WideChar Value) { FDelimiter = Value != 0 ? Value : u','; }
  bool GetHeaderRow() const { return FHeaderRow; }
  void SetHeaderRow(bool Value) { FHeaderRow = Value; }
  // #0 sets the double quote.
  rtl::WideChar GetQuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(rtl::WideChar Value) { FQuoteChar = Value != 0 ? Value : u'"'; }
  rtl::String GetTimeFormat() const;
  void SetTimeFormat(const rtl::String& Value) { FTimeFormat = Value; }
  bool IsTimeFormatStored() const { return FFileNameStored || !FTimeFormat.empty(); }
  rtl::WideChar GetTimeSeparator() const;
  void SetTimeSeparator(rtl::WideChar Value) { FTimeSeparator = Value; }
  bool IsTimeSeparatorStored() const { return FFileNameStored || FTimeSeparator != 0; }

  // Whether the owning dataset has a FileName; the dataset keeps it up to date.
  bool GetFileNameStored() const { return FFileNameStored; }
  void SetFileNameStored(bool Value) { FFileNameStored = Value; }

 private:
  rtl::WideChar FDelimiter = u',';
  rtl::WideChar FQuoteChar = u'"';
  bool FHeaderRow = true;
  rtl::WideChar FDecimalSeparator = 0;
  rtl::WideChar FDateSeparator = 0;
  rtl::WideChar FTimeSeparator = 0;
  rtl::String FDateFormat;
  rtl::String FTimeFormat;
  bool FFileNameStored = false;
};

class WEXCORE_API TWexDataPacket : public rtl::TStringList {
  RTL_DECLARE_CLASS(TWexDataPacket, rtl::TStringList)

 public:
  // No lines, comma and double quote, a header row, and the process-wide separators and
  // formats of the moment.
  TWexDataPacket();
  ~TWexDataPacket() override;

  // --- Published, after the string list's Delimiter and QuoteChar. They hold what they are
  // given: no fallback, no check.
  bool GetHeaderRow() const { return FHeaderRow; }
  void SetHeaderRow(bool Value) { FHeaderRow = Value; }
  rtl::WideChar GetDecimalSeparator() const { return FDecimalSeparator; }
  void SetDecimalSeparator(rtl::WideChar Value) { FDecimalSeparator = Value; }
  rtl::WideChar GetDateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(rtl::WideChar Value) { FDateSeparator = Value; }
  rtl::WideChar GetTimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(rtl::WideChar Value) { FTimeSeparator = Value; }
  const rtl::String& GetDateFormat() const { return FDateFormat; }
  void SetDateFormat(const rtl::String& Value) { FDateFormat = Value; }
  const rtl::String& GetTimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(const rtl::String& Value) { FTimeFormat = Value; }

  // Which form-file property holds the lines (see the header comment); dsStrings at first.
  TWexDataStorage GetDataStorage() const { return FDataStorage; }
  void SetDataStorage(TWexDataStorage Value) { FDataStorage = Value; }

  // The line format of the packet's Delimiter and QuoteChar as they are at the call. The packet
  // keeps it and makes it again only when one of the two changed since the last call, so a load
  // or save of many rows makes it once. The reference lives as long as the packet; after a
  // change of either character, call again for the new format.
  const TWexLineFormat& GetLineFormat() const;

  // Replaces the lines with the text from Stream's position to its end, decoded as text files
  // are (rtl/classes/text_file.h) and split by the line format's SplitLines, so that a line
  // break inside a quoted text stays in its line. LoadFromFile reads through it.
  void LoadFromStream(rtl::TStream& Stream) override;

  // --- The format exchange: the packet's separators and formats in and out of a data format
  // and the process-wide settings.
  // Takes Delimiter, QuoteChar and HeaderRow from DataFormat, and the separators and formats
  // as it reads them (an unset one as the process-wide setting of the moment). Nil: nothing.
  virtual void InitDataFormat(const TWexDataFormat* DataFormat);
  // Records the process-wide separators, ShortDateFormat and LongTimeFormat.
  virtual void SaveDataFormat();
  // Makes the packet's separators and formats the process-wide ones (ShortDateFormat and
  // LongTimeFormat for the formats). A separator of #0, which only a program can set, leaves
  // the process-wide one as it is, as an unset separator of a data format would.
  virtual void LoadDataFormat();
  // Puts back the process-wide separators and formats that SaveDataFormat recorded.
  virtual void RestDataFormat();

 protected:
  // The format in which SaveDataFormat records the process-wide settings, made the first time
  // it is needed and owned by the packet.
  virtual std::unique_ptr<TWexDataFormat> CreateSaveFormat();
  // Declares "Strings" and "Storage" (see the header comment), in that order, each with data
  // to write when DataStorage chooses it and the packet has something to write: lines, or, for
  // an inherited form, lines
  // other than the ancestor's (or an ancestor that is no string list). "Strings" is read and
  // written as the string list's own.
  void DefineProperties(rtl::TFiler* Filer) override;

 private:
  // Replaces the lines with those of Text, split by the line format.
  void LoadFromText(std::string_view Text);
  // The "Storage" block: N, then N bytes of text. An N beyond the bytes that follow raises
  // EReadError before anything is read or allocated; an N of 0 or less loads nothing.
  void ReadStreamData(rtl::TStream& Stream);
  void WriteStreamData(rtl::TStream& Stream) const;

  bool FHeaderRow = true;
  rtl::WideChar FDecimalSeparator;
  rtl::WideChar FDateSeparator;
  rtl::WideChar FTimeSeparator;
  rtl::String FDateFormat;
  rtl::String FTimeFormat;
  rtl::TCreatedOnFirstUse<TWexDataFormat, TWexDataPacket> FSaveFormat{
      this, &TWexDataPacket::CreateSaveFormat};
  TWexDataStorage FDataStorage = dsStrings;
  // What GetLineFormat answers, and the two characters it was made for.
  mutable rtl::WideChar FLineFormatDelimiter = u',';
  mutable rtl::WideChar FLineFormatQuoteChar = u'"';
  mutable TWexLineFormat FLineFormat{u',', u'"'};
};

// A string list that adds nothing.
class WEXCORE_API TWexDataAssign : public rtl::TStringList {
  RTL_DECLARE_CLASS(TWexDataAssign, rtl::TStringList)

 public:
  TWexDataAssign();
  ~TWexDataAssign() override;
};

// Installs a packet's separators and formats as the calling thread's settings while it lives:
// SaveDataFormat and LoadDataFormat on construction, RestDataFormat on destruction, also when
// an exception leaves the scope. Exchanges do not nest: each load, save or capture has its own.
class WEXCORE_API TWexDataFormatGuard {
 public:
  explicit TWexDataFormatGuard(TWexDataPacket& Packet);
  ~TWexDataFormatGuard();
  TWexDataFormatGuard(const TWexDataFormatGuard&) = delete;
  TWexDataFormatGuard& operator=(const TWexDataFormatGuard&) = delete;

 private:
  // The thread's own copy of the settings, made before the packet's are installed into it.
  rtl::TFormatSettingsGuard FThreadSettings;
  TWexDataPacket& FPacket;
};

}  // namespace wex
