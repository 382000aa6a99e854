// The platform's exception hierarchy. Every error the platform and the product raise is an
// rtl::Exception (itself a std::exception): a message text, and the error that caused it when
// there is one (InnerException). Messages are named constants (see messages.h beside each area)
// so that tests and callers can rely on them.
//
//   throw EConvertError(Format(SInvalidInteger, {Text}));
//   throw EConvertError(SInvalidInteger, {Text});          // the same, formatted by the constructor
//
// EAbort is the silent exception: handlers that show errors to the user skip it. Abort()
// raises it.
#pragma once

#include <exception>

#include "rtl/system/export.h"
#include "rtl/system/format.h"
#include "rtl/system/types.h"

namespace rtl {

class WEXRTL_API Exception : public std::exception {
 public:
  explicit Exception(String Msg) : FMessage(std::move(Msg)) {}
  Exception(std::string_view Fmt, TFormatArgs Args);
  ~Exception() override;

  const String& Message() const noexcept { return FMessage; }
  void SetMessage(String Msg) { FMessage = std::move(Msg); }
  const char* what() const noexcept override { return FMessage.c_str(); }

  // The error that led to this one (an error loading a row carries the field's), or null:
  //   catch (const rtl::Exception& E) {
  //     Show(E.Message());
  //     if (E.InnerException()) try { std::rethrow_exception(E.InnerException()); } catch ...
  //   }
  const std::exception_ptr& InnerException() const noexcept { return FInnerException; }
  void SetInnerException(std::exception_ptr Cause) noexcept { FInnerException = std::move(Cause); }

 private:
  String FMessage;
  std::exception_ptr FInnerException;
};

// Declares an exception class that adds nothing but its identity to its base.
#define WEXRTL_DECLARE_EXCEPTION(Name, Base)   \
  class WEXRTL_API Name : public Base {        \
   public:                                     \
    using Base::Base;                          \
    ~Name() override;                          \
  }

WEXRTL_DECLARE_EXCEPTION(EAbort, Exception);
WEXRTL_DECLARE_EXCEPTION(EConvertError, Exception);
WEXRTL_DECLARE_EXCEPTION(EInvalidCast, Exception);
WEXRTL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
WEXRTL_DECLARE_EXCEPTION(EInvalidArgument, Exception);
WEXRTL_DECLARE_EXCEPTION(EListError, Exception);
WEXRTL_DECLARE_EXCEPTION(EPropertyError, Exception);
WEXRTL_DECLARE_EXCEPTION(EOutOfMemory, Exception);

// Arithmetic.
WEXRTL_DECLARE_EXCEPTION(EMathError, Exception);
WEXRTL_DECLARE_EXCEPTION(EOverflow, EMathError);
WEXRTL_DECLARE_EXCEPTION(EZeroDivide, EMathError);

// Variants: a value that cannot be converted, an operation the kinds do not support, an array
// index out of bounds, an array that is locked, a bad argument.
WEXRTL_DECLARE_EXCEPTION(EVariantError, Exception);
WEXRTL_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
WEXRTL_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError);
WEXRTL_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
WEXRTL_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);
WEXRTL_DECLARE_EXCEPTION(EVariantArrayLockedError, EVariantError);
WEXRTL_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError);
WEXRTL_DECLARE_EXCEPTION(EVariantArrayCreateError, EVariantError);

// Streams and files.
WEXRTL_DECLARE_EXCEPTION(EStreamError, Exception);
WEXRTL_DECLARE_EXCEPTION(EReadError, EStreamError);
WEXRTL_DECLARE_EXCEPTION(EWriteError, EStreamError);
WEXRTL_DECLARE_EXCEPTION(EFilerError, EStreamError);
WEXRTL_DECLARE_EXCEPTION(EFOpenError, EStreamError);
WEXRTL_DECLARE_EXCEPTION(EFCreateError, EStreamError);
WEXRTL_DECLARE_EXCEPTION(EInOutError, Exception);

// Raises the silent EAbort.
[[noreturn]] WEXRTL_API void Abort();

}  // namespace rtl
