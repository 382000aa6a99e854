// TPersistent: an object whose content can be copied into another object (Assign) and stored in
// a form file, and that can name itself by a path for the designer and for error messages.
//
//   void TFont::Assign(const TPersistent* Source) {
//     if (auto* font = dynamic_cast<const TFont*>(Source)) { FName = font->FName; return; }
//     Inherited::Assign(Source);             // hands over to Source->AssignTo, else the error
//   }
//
// Assignment works from both sides: the destination's Assign knows the sources it accepts;
// failing that, the source's AssignTo may know how to fill the destination. When neither does,
// or Source is nil, EConvertError "Cannot assign a TSource to a TDest" ("a nil" for nil).
#pragma once

#include "rtl/classes/object.h"

namespace rtl {

// The form-file filer, reader and writer (the component-streaming layer).
class TFiler;
class TReader;
class TWriter;

class WEXRTL_API TPersistent : public TObject {
  RTL_DECLARE_CLASS(TPersistent, TObject)

 public:
  TPersistent() = default;
  ~TPersistent() override;

  // Copies Source's content into this object. The default asks Source->AssignTo(this); a
  // descendant handles the sources it knows and calls the inherited Assign for the others.
  virtual void Assign(const TPersistent* Source);

  // The object this one belongs to for naming and streaming (a component's owner, an item's
  // collection, a collection's owner), or nil. Not an ownership in the memory sense.
  virtual TPersistent* GetOwner() const;

  // The dotted path that names this object: the owner's path, a point and the class name, or
  // only the class name when the owner has no path. Components answer their name.
  virtual String GetNamePath() const;

 protected:
  // Copies this object's content into Dest, for destinations whose Assign does not know this
  // class. The default raises the assignment error.
  virtual void AssignTo(TPersistent* Dest) const;

  // Declares the extra stored properties (those not published) to the form-file filer. The
  // default declares none.
  virtual void DefineProperties(TFiler* Filer);

  // Raises EConvertError "Cannot assign a <Source's class or nil> to a <this class>".
  [[noreturn]] void AssignError(const TPersistent* Source) const;

 private:
  // The streaming layer drives DefineProperties.
  friend class TReader;
  friend class TWriter;
};

}  // namespace rtl
