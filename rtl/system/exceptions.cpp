/*
 * Builds formatted exception messages, defines the destructors of the whole hierarchy, and raises
 * the silent abort. The classes differ only in type, so handlers choose by class, not by content.
 */
#include "rtl/system/exceptions.h"

#include "rtl/system/messages.h"

namespace rtl {

// Format runs first, so a pattern that does not fit Args throws EConvertError instead of the
// exception being built.
Exception::Exception(std::string_view Fmt, TFormatArgs Args) : FMessage(Format(Fmt, Args)) {}

// Out-of-line destructors anchor each class's type information in the library, so that a
// catch in any other module matches it.
Exception::~Exception() = default;

// Each class declared with WEXRTL_DECLARE_EXCEPTION needs a line below; without its destructor,
// code using it fails to link.
#define WEXRTL_DEFINE_EXCEPTION(Name) Name::~Name() = default

WEXRTL_DEFINE_EXCEPTION(EAbort);
WEXRTL_DEFINE_EXCEPTION(EConvertError);
WEXRTL_DEFINE_EXCEPTION(EInvalidCast);
WEXRTL_DEFINE_EXCEPTION(EInvalidOperation);
WEXRTL_DEFINE_EXCEPTION(EInvalidArgument);
WEXRTL_DEFINE_EXCEPTION(EListError);
WEXRTL_DEFINE_EXCEPTION(EPropertyError);
WEXRTL_DEFINE_EXCEPTION(EOutOfMemory);
WEXRTL_DEFINE_EXCEPTION(EMathError);
WEXRTL_DEFINE_EXCEPTION(EOverflow);
WEXRTL_DEFINE_EXCEPTION(EZeroDivide);
WEXRTL_DEFINE_EXCEPTION(EVariantError);
WEXRTL_DEFINE_EXCEPTION(EVariantTypeCastError);
WEXRTL_DEFINE_EXCEPTION(EVariantInvalidOpError);
WEXRTL_DEFINE_EXCEPTION(EVariantOverflowError);
WEXRTL_DEFINE_EXCEPTION(EVariantBadIndexError);
WEXRTL_DEFINE_EXCEPTION(EVariantArrayLockedError);
WEXRTL_DEFINE_EXCEPTION(EVariantInvalidArgError);
WEXRTL_DEFINE_EXCEPTION(EVariantArrayCreateError);
WEXRTL_DEFINE_EXCEPTION(EStreamError);
WEXRTL_DEFINE_EXCEPTION(EReadError);
WEXRTL_DEFINE_EXCEPTION(EWriteError);
WEXRTL_DEFINE_EXCEPTION(EFilerError);
WEXRTL_DEFINE_EXCEPTION(EFOpenError);
WEXRTL_DEFINE_EXCEPTION(EFCreateError);
WEXRTL_DEFINE_EXCEPTION(EInOutError);

// EAbort derives from Exception, so a handler for Exception catches it too unless an EAbort clause
// comes first.
void Abort() { throw EAbort(SOperationAborted); }

}  // namespace rtl
