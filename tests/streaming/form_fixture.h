// The components the form-file tests (and the reader's fuzz target) stream. TShape has a
// published property of every kind a form file stores, a persistent sub-object with one of its
// own, a collection whose items hold child items, a string list, a sub-component, a reference,
// an event, and two defined properties: "Points" in list form and "Pixels" in byte-block form.
// TBoard is a root that streams the components it owns and publishes handlers for events;
// TTray holds shapes as their parent, TGroup owns the shapes it streams. What the components
// go through while loading is written to the journal.
#pragma once

#include <memory>
#include <vector>

#include "rtl/classes/collection.h"
#include "rtl/classes/component.h"
#include "rtl/classes/notify_event.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/small_set.h"
#include "rtl/system/variant.h"
#include "rtl/typinfo/register.h"

namespace formtest {

using namespace rtl;

enum TShapeKind : Byte { skCircle, skSquare, skTriangle };
RTL_ENUMERATION(TShapeKind, skCircle, skSquare, skTriangle)
using TShapeKinds = TSmallSet<TShapeKind>;

enum TPenStyle : Byte { psSolid, psDash, psDot };
RTL_ENUMERATION(TPenStyle, psSolid, psDash, psDot)

// A new component of class T, owned by Owner and named Name.
template <class T>
T* New(TComponent* Owner, const char* Name) {
  auto* component = new T(Owner);
  component->SetName(Name);
  return component;
}

// Root's form file as text (against AncestorRoot when given), and the root read from one (into
// Root when given).
String FormText(TComponent* Root, TComponent* AncestorRoot = nullptr);
TComponent* ReadFormText(std::string_view Text, TComponent* Root = nullptr);

// What the fixture's setters refuse.
inline constexpr char SNegativeWidth[] = "Width %d is negative";

// What happened while loading, in order: "Shape1 Caption (reading)", "Shape1 Loaded (Link
// Shape2)", "ShapeChanged by Shape1"; tests clear it.
std::vector<String>& Journal();

class TPen : public TPersistent {
  RTL_DECLARE_CLASS(TPen, TPersistent)

 public:
  void Assign(const TPersistent* Source) override;

  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
};

// A persistent sub-object with a sub-object of its own.
class TPart : public TPersistent {
  RTL_DECLARE_CLASS(TPart, TPersistent)

 public:
  TPart();
  ~TPart() override;
  void Assign(const TPersistent* Source) override;

  TPen* GetPen() const { return FPen.get(); }
  void SetPen(const TPen* Value) { FPen->Assign(Value); }

  String FLabel;
  Integer FWeight = 0;

 private:
  std::unique_ptr<TPen> FPen;
};

class TItems;

// A collection item with child items, as a field definition has child definitions.
class TItem : public TCollectionItem {
  RTL_DECLARE_CLASS(TItem, TCollectionItem)

 public:
  TItem();
  ~TItem() override;

  TItems* GetChildren() const { return FChildren.get(); }
  void SetChildren(const TItems* Value);
  bool HasChildren() const;
  void Assign(const TPersistent* Source) override;

  String FName;
  Integer FSize = 0;
  TShapeKind FKind = skCircle;

 private:
  std::unique_ptr<TItems> FChildren;
};

class TItems : public TCollectionOf<TItem> {
  RTL_DECLARE_CLASS(TItems, TCollection)

 public:
  explicit TItems(TPersistent* AOwner) : TCollectionOf<TItem>(AOwner) {}
};

// The options of a shape, a sub-component stored in the shape's entry.
class TShapeOptions : public TComponent {
  RTL_DECLARE_CLASS(TShapeOptions, TComponent)

 public:
  using TComponent::TComponent;

  TShapeKinds FAllowed;
  String FNote;

 protected:
  void Loaded() override;
};

class TTray;

class TShape : public TComponent {
  RTL_DECLARE_CLASS(TShape, TComponent)

 public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;

  // Refuses a negative width (EInvalidArgument SNegativeWidth).
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value);
  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Stored unless it is the default caption.
  bool IsCaptionStored() const { return FCaption != DefaultCaption; }
  // Read-only: not stored.
  Integer GetArea() const { return FWidth * FWidth; }
  TPart* GetPart() const { return FPart.get(); }
  void SetPart(const TPart* Value) { FPart->Assign(Value); }
  TItems* GetItems() const { return FItems.get(); }
  void SetItems(const TItems* Value) { FItems->Assign(Value); }
  TStringList* GetLines() const { return FLines.get(); }
  void SetLines(const TStringList* Value) { FLines->Assign(Value); }
  TShapeOptions* GetOptions() const { return FOptions.get(); }
  TComponent* GetLink() const { return FLink; }
  void SetLink(TComponent* Value);
  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FParent != nullptr; }
  TTray* GetParent() const { return FParent; }

  static constexpr char DefaultCaption[] = "Untitled";
  // How many shapes exist.
  static Integer LiveCount() { return FLiveCount; }

  Int64 FBig = 0;
  Byte FAlpha = 255;
  char FLetter = 'A';
  WideChar FWideLetter = u'A';
  bool FFilled = false;
  bool FVisible = true;
  TShapeKind FKind = skCircle;
  TShapeKinds FKinds;
  double FRatio = 0;
  Single FScale = 0;
  Currency FPrice;
  TDateTime FStamp;
  TDate FDay;
  WideString FWideCaption;
  Variant FData;
  // The defined properties: "Points" a list of integers, "Pixels" a block of a 32-bit length
  // and that many bytes (as a dataset's packet stores its "Storage").
  std::vector<Integer> FPoints;
  String FPixels;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void SetParentComponent(TComponent* Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

 private:
  friend class TTray;

  void ReadPixels(TStream& Stream);
  void WritePixels(TStream& Stream) const;

  Integer FWidth = 0;
  String FCaption = DefaultCaption;
  std::unique_ptr<TPart> FPart;
  std::unique_ptr<TItems> FItems;
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TShapeOptions> FOptions;
  TComponent* FLink = nullptr;
  TNotifyEvent FOnChange;
  TTray* FParent = nullptr;
  inline static Integer FLiveCount = 0;
};

// A shape that keeps loading when a property cannot take its value, noting the error.
class TTolerantShape : public TShape {
  RTL_DECLARE_CLASS(TTolerantShape, TShape)

 public:
  using TShape::TShape;

 protected:
  bool ReadError(const String& PropName, const Exception& Error) override;
};

// Holds shapes as their parent; the shapes are owned by the root.
class TTray : public TComponent {
  RTL_DECLARE_CLASS(TTray, TComponent)

 public:
  using TComponent::TComponent;
  ~TTray() override;

  void Add(TShape* Shape);
  const std::vector<TShape*>& GetShapes() const { return FShapes; }
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TShape;
  std::vector<TShape*> FShapes;
};

// Owns the shapes it streams, which a form file therefore nests inside its entry.
class TGroup : public TComponent {
  RTL_DECLARE_CLASS(TGroup, TComponent)

 public:
  using TComponent::TComponent;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  TComponent* GetChildOwner() override { return this; }
};

// A root: streams the components it owns that have no parent, and publishes handlers.
class TBoard : public TComponent {
  RTL_DECLARE_CLASS(TBoard, TComponent)

 public:
  using TComponent::TComponent;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  void ShapeChanged(TObject* Sender);
  void ShapeMoved(TObject* Sender);
};

// A root of another class, to check that classes are told apart.
class TOtherBoard : public TBoard {
  RTL_DECLARE_CLASS(TOtherBoard, TBoard)

 public:
  using TBoard::TBoard;
};

}  // namespace formtest
