/*
 * Defines out of line the destructors of the form-read error and the abstract filers; descendants
 * implement the reading and writing.
 */
#include "rtl/classes/filer.h"

namespace rtl {

EFormReadError::~EFormReadError() = default;

RTL_IMPLEMENT_CLASS(TFiler)

TFiler::~TFiler() = default;

RTL_IMPLEMENT_CLASS(TValueReader)

TValueReader::~TValueReader() = default;

RTL_IMPLEMENT_CLASS(TValueWriter)

TValueWriter::~TValueWriter() = default;

}  // namespace rtl
