// Blob streams of the virtual dataset: a blob field's value is read and written in place, through
// TWexBlobStream (wex_blob_stream.h).
#include "core/data/messages.h"
#include "core/data/wex_blob_stream.h"
#include "core/data/wex_custom_data.h"

namespace wex {

std::unique_ptr<TStream> TWexCustomData::CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  auto* blobField = dynamic_cast<TBlobField*>(Field);
  if (Field != nullptr && blobField == nullptr) {
    throw EInvalidCast(SNotBlobField, {Field->GetDisplayName()});
  }
  return std::make_unique<TWexBlobStream>(blobField, Mode);
}

}  // namespace wex
