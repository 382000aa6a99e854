// Reference-counted interfaces identified by GUIDs.
//
// An interface type derives virtually from IInterface (or from another interface) and declares
// its identity as a static constant IID. An implementation derives from TInterfacedObject and
// the interfaces it offers, and answers them in QueryInterface:
//
//   class IGreeter : public virtual IInterface {
//    public:
//     static constexpr TGUID IID = StringToGUID("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");
//     virtual String Greet() = 0;
//   };
//   class TGreeter : public TInterfacedObject, public IGreeter {
//    public:
//     String Greet() override { return "hello"; }
//     bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override {
//       return AnswerInterface<IGreeter>(this, InterfaceID, Obj) ||
//              TInterfacedObject::QueryInterface(InterfaceID, Obj);
//     }
//   };
//   TInterfacePtr<IInterface> any(new TGreeter);     // the count is 1; the object frees itself at
//   0 TInterfacePtr<IGreeter> greeter; if (Supports(any, greeter)) greeter->Greet();
//
// Because interfaces derive virtually from IInterface, an object has exactly one IInterface
// part: two IInterface pointers to the same object are equal.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

// A 128-bit identity, written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in hexadecimal.
struct TGUID {
  Cardinal D1 = 0;
  Word D2 = 0;
  Word D3 = 0;
  Byte D4[8] = {};

  constexpr bool operator==(const TGUID&) const = default;
};

// Raises EConvertError (SInvalidGUID) for Text.
[[noreturn]] WEXRTL_API void RaiseInvalidGUID(std::string_view Text);

// Reads the text form (hexadecimal digits in either case, braces and dashes where shown);
// answers false and leaves Value alone for anything else.
constexpr bool TryStringToGUID(std::string_view Text, TGUID& Value) {
  constexpr std::string_view shape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (Text.size() != shape.size()) return false;
  Byte bytes[16] = {};
  int nibble = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = Text[i];
    if (shape[i] != 'X') {
      if (c != shape[i]) return false;
      continue;
    }
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    bytes[nibble / 2] = static_cast<Byte>(bytes[nibble / 2] * 16 + digit);
    ++nibble;
  }
  TGUID result;
  result.D1 = (Cardinal{bytes[0]} << 24) | (Cardinal{bytes[1]} << 16) | (Cardinal{bytes[2]} << 8) |
              bytes[3];
  result.D2 = static_cast<Word>((bytes[4] << 8) | bytes[5]);
  result.D3 = static_cast<Word>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) result.D4[i] = bytes[8 + i];
  Value = result;
  return true;
}

// The same, raising EConvertError for text that is not a GUID. Usable for IID constants.
constexpr TGUID StringToGUID(std::string_view Text) {
  TGUID result;
  if (!TryStringToGUID(Text, result)) RaiseInvalidGUID(Text);
  return result;
}

// The text form, in upper case.
WEXRTL_API String GUIDToString(const TGUID& Value);

// The root of every interface. Reference counts start where the implementation says
// (TInterfacedObject: 0, so that the first smart pointer takes it to 1).
class WEXRTL_API IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}");

  // When the object offers the interface InterfaceID: Obj receives a pointer to that interface type
  // (counted: the caller releases it) and the answer is true. Otherwise false, Obj untouched.
  virtual bool QueryInterface(const TGUID& InterfaceID, void*& Obj) = 0;
  // Add or drop one reference; both answer the new count. The last Release frees the object.
  virtual Integer AddRef() = 0;
  virtual Integer Release() = 0;

 protected:
  // Objects are freed through Release, never through an interface pointer.
  ~IInterface() = default;
};

// An interface that identifies itself as dispatchable. The platform passes it around as a
// value (varDispatch, ftIDispatch); it adds no operations of its own.
class WEXRTL_API IDispatch : public virtual IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E02}");

 protected:
  ~IDispatch() = default;
};

// Answers InterfaceID for Object when it is one of Interfaces: the pointer is stored in Obj,
// counted.
template <class... Interfaces, class TObject>
bool AnswerInterface(TObject* Object, const TGUID& InterfaceID, void*& Obj) {
  return ((InterfaceID == Interfaces::IID ? (static_cast<Interfaces*>(Object)->AddRef(),
                                             Obj = static_cast<Interfaces*>(Object), true)
                                          : false) ||
          ...);
}

// A reference-counted object that frees itself when its count drops to zero. It answers
// IInterface; descendants answer their own interfaces first (see AnswerInterface). The count
// is atomic, so references may be taken and dropped from several threads.
class WEXRTL_API TInterfacedObject : public virtual IInterface {
 public:
  TInterfacedObject() = default;
  TInterfacedObject(const TInterfacedObject&) = delete;
  TInterfacedObject& operator=(const TInterfacedObject&) = delete;

  bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override;
  Integer AddRef() override;
  Integer Release() override;
  Integer RefCount() const { return FRefCount.load(std::memory_order_relaxed); }

 protected:
  virtual ~TInterfacedObject();

 private:
  std::atomic<Integer> FRefCount{0};
};

// An owning pointer to an interface: it holds one reference and drops it when it lets go.
template <class T>
class TInterfacePtr {
 public:
  TInterfacePtr() = default;
  TInterfacePtr(std::nullptr_t) {}
  // Takes a new reference to Intf.
  TInterfacePtr(T* Intf) : FIntf(Intf) {
    if (FIntf) FIntf->AddRef();
  }
  TInterfacePtr(const TInterfacePtr& Other) : TInterfacePtr(Other.FIntf) {}
  TInterfacePtr(TInterfacePtr&& Other) noexcept : FIntf(std::exchange(Other.FIntf, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> TInterfacePtr(const TInterfacePtr<U>& Other)
      : TInterfacePtr(Other.Get()) {}
  ~TInterfacePtr() { Clear(); }

  TInterfacePtr& operator=(TInterfacePtr Other) noexcept {
    std::swap(FIntf, Other.FIntf);
    return *this;
  }

  // Adopts a reference the caller already holds (as QueryInterface answers it).
  static TInterfacePtr Adopt(T* Intf) {
    TInterfacePtr result;
    result.FIntf = Intf;
    return result;
  }

  T* Get() const { return FIntf; }
  T* operator->() const { return FIntf; }
  T& operator*() const { return *FIntf; }
  explicit operator bool() const { return FIntf != nullptr; }
  void Clear() {
    if (T* intf = std::exchange(FIntf, nullptr)) intf->Release();
  }

  friend bool operator==(const TInterfacePtr& A, const TInterfacePtr& B) {
    return A.FIntf == B.FIntf;
  }

 private:
  T* FIntf = nullptr;
};

// True when Instance (nil: false) offers the interface IID.
WEXRTL_API bool Supports(IInterface* Instance, const TGUID& IID);
// The same; on success Out receives a counted pointer of the interface type IID names, which
// the caller releases.
WEXRTL_API bool Supports(IInterface* Instance, const TGUID& IID, void*& Out);

// Typed: asks for T::IID; on success Out holds the interface, otherwise Out is cleared.
template <class T>
bool Supports(IInterface* Instance, TInterfacePtr<T>& Out) {
  void* found = nullptr;
  const bool ok = Supports(Instance, T::IID, found);
  Out = TInterfacePtr<T>::Adopt(static_cast<T*>(found));
  return ok;
}

template <class T, class U>
bool Supports(const TInterfacePtr<U>& Instance, TInterfacePtr<T>& Out) {
  return Supports(static_cast<IInterface*>(Instance.Get()), Out);
}

}  // namespace rtl
