// Comparing a row's key values with searched values, pair by pair.
#include "core/data/wex_key_match_internal.h"

#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/system/text.h"

namespace wex {

using namespace rtl;

namespace {

// Applies PairMatches(value, key, last) to the pairs of Values and Keys, where last is true for
// the final pair; the shapes must agree first.
template <class PairTest>
bool AllPairsMatch(const Variant& Values, const Variant& Keys, PairTest&& PairMatches) {
  const bool valuesAreArray = VarIsArray(Values);
  if (valuesAreArray != VarIsArray(Keys)) return false;
  if (!valuesAreArray) return PairMatches(Values, Keys, true);
  const Integer valuesLow = VarArrayLowBound(Values, 1);
  const Integer keysLow = VarArrayLowBound(Keys, 1);
  const Integer count = VarArrayHighBound(Values, 1) - valuesLow + 1;
  if (count != VarArrayHighBound(Keys, 1) - keysLow + 1) return false;
  for (Integer i = 0; i < count; ++i) {
    if (!PairMatches(VarArrayGet(Values, valuesLow + i), VarArrayGet(Keys, keysLow + i),
                     i == count - 1)) {
      return false;
    }
  }
  return true;
}

// A text value as UTF-8: an 8-bit text read where it is held, a wide text converted into
// Buffer.
std::string_view Utf8TextOf(const Variant& Text, String& Buffer) {
  if (Text.VarType() == varString) return VarStrView(Text);
  Buffer = VarToStr(Text);
  return Buffer;
}

// Texts compare as UTF-8, so a prefix cut by bytes is a prefix by characters: a cut that splits
// a character of the row's text cannot equal the key's well-formed bytes anyway, and SameText
// folds only the letters A to Z, which are single bytes that no multi-byte character contains.
bool TextsMatch(const Variant& Value, const Variant& Key, bool CaseInsensitive, bool Partial) {
  String textBuffer;
  String keyBuffer;
  std::string_view compared = Utf8TextOf(Value, textBuffer);
  const std::string_view key = Utf8TextOf(Key, keyBuffer);
  if (Partial && compared.size() > key.size()) compared = compared.substr(0, key.size());
  return CaseInsensitive ? SameText(compared, key) : compared == key;
}

}  // namespace

bool SameKeyValues(const Variant& Values, const Variant& Keys) {
  return AllPairsMatch(Values, Keys, [](const Variant& Value, const Variant& Key, bool) {
    // The most common keys, compared inline as VarSameValue compares them.
    if (Value.VarType() == varInteger && Key.VarType() == varInteger)
      return Value.AsInteger() == Key.AsInteger();
    return VarSameValue(Value, Key);
  });
}

bool KeyValuesMatch(const Variant& Values, const Variant& Keys, TLocateOptions Options) {
  if (Options.Empty()) return SameKeyValues(Values, Keys);
  const bool caseInsensitive = Options.Contains(loCaseInsensitive);
  const bool partialKey = Options.Contains(loPartialKey);
  return AllPairsMatch(Values, Keys, [&](const Variant& Value, const Variant& Key, bool Last) {
    const bool partial = partialKey && Last;
    if ((caseInsensitive || partial) && VarIsStr(Value) && VarIsStr(Key)) {
      return TextsMatch(Value, Key, caseInsensitive, partial);
    }
    return Value == Key;
  });
}

std::optional<TTypedKeyTest> TTypedKeyTest::For(const std::vector<TField*>& Fields,
                                                const Variant& Keys, TLocateOptions Options) {
  // A descendant field class may read its values otherwise.
  const auto isPlain = [](const TField* Field, TClass Class, TFieldType Type) {
    return Field->ClassType() == Class && Field->GetDataType() == Type &&
           Field->GetFieldKind() == fkData && Field->GetFieldNo() > 0;
  };
  const auto count = static_cast<Integer>(Fields.size());
  if (count == 0 || VarIsArray(Keys) != (count > 1)) return std::nullopt;
  if (count > 1 && VarArrayHighBound(Keys, 1) - VarArrayLowBound(Keys, 1) + 1 != count)
    return std::nullopt;
  const bool caseInsensitive = Options.Contains(loCaseInsensitive);
  std::vector<TPair> pairs;
  for (Integer k = 0; k < count; ++k) {
    const Variant key = count > 1 ? VarArrayGet(Keys, VarArrayLowBound(Keys, 1) + k) : Keys;
    const TField* field = Fields[k];
    TPair pair;
    if (isPlain(field, TIntegerField::StaticClass(), ftInteger) && key.VarType() == varInteger) {
      pair.Whole = key.AsInteger();
    } else if (isPlain(field, TStringField::StaticClass(), ftString) && VarIsStr(key)) {
      pair.IsText = true;
      pair.Size = static_cast<std::size_t>(field->GetSize());
      pair.CaseInsensitive = caseInsensitive;
      pair.Prefix = Options.Contains(loPartialKey) && k == count - 1;
      // Texts compared by the variant equality compare by their code units only when both
      // are 8-bit; the case and prefix rules compare any texts as UTF-8.
      if (!pair.CaseInsensitive && !pair.Prefix && key.VarType() != varString) return std::nullopt;
      String buffer;
      pair.Text = String(Utf8TextOf(key, buffer));
    } else {
      return std::nullopt;
    }
    pairs.push_back(std::move(pair));
  }
  return TTypedKeyTest(std::move(pairs));
}

TTypedKeyTest::TAnswer TTypedKeyTest::TextAnswer(const TPair& Pair, const Variant& Value) {
  if (VarIsNull(Value)) return tkNoMatch;
  if (Value.VarType() != varString) return tkUndecided;
  std::string_view text = VarStrView(Value);
  // The field cuts a longer text and refuses one holding a NUL.
  if (text.size() > Pair.Size || text.find('\0') != std::string_view::npos) return tkUndecided;
  if (Pair.Prefix && text.size() > Pair.Text.size()) text = text.substr(0, Pair.Text.size());
  return (Pair.CaseInsensitive ? SameText(text, Pair.Text) : text == Pair.Text) ? tkMatch
                                                                                : tkNoMatch;
}

}  // namespace wex
