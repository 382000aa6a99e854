/*
 * Implements the components and persistent objects that the form streaming tests write and read,
 * with two helpers that turn a component into form text and back. The published tables near the
 * end connect property and method names in the text to fields, getters and setters, and the
 * registrations make classes known by name. Shapes sit in a TTray, which holds them without owning
 * them, so both sides clear their links on destruction. Loading steps leave entries in the shared
 * Journal, from which their order can be checked.
 */
#include "tests/streaming/form_fixture.h"

#include <algorithm>

#include "rtl/classes/filer.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/form_file.h"
#include "rtl/streaming/reader.h"
#include "rtl/streaming/writer.h"

namespace formtest {

std::vector<String>& Journal() {
  // One list serves all components, and entries pile up from read to read until a caller clears it
  // through the returned reference.
  static std::vector<String> journal;
  return journal;
}

String FormText(TComponent* Root, TComponent* AncestorRoot) {
  TMemoryStream stream;
  WriteComponent(stream, Root, AncestorRoot);
  // The length is passed explicitly because the stream's memory is counted bytes, not a terminated
  // string.
  return String(static_cast<const char*>(stream.GetMemory()),
                static_cast<std::size_t>(stream.GetSize()));
}

TComponent* ReadFormText(std::string_view Text, TComponent* Root) {
  TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  // Writing leaves the position at the end; without going back to 0 the reader would find no text.
  stream.SetPosition(0);
  return ReadComponent(stream, Root);
}

namespace {

String StateText(const TComponent* Component) {
  return Component->GetComponentState().Contains(csReading) ? " (reading)" : "";
}

}  // namespace

// --- TPen, TPart

RTL_IMPLEMENT_CLASS(TPen)

void TPen::Assign(const TPersistent* Source) {
  // The cast also yields null for a null Source, so that case goes to Inherited::Assign along with
  // foreign classes.
  if (const auto* pen = dynamic_cast<const TPen*>(Source)) {
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    return;
  }
  Inherited::Assign(Source);
}

RTL_IMPLEMENT_CLASS(TPart)

TPart::TPart() : FPen(std::make_unique<TPen>()) {}
TPart::~TPart() = default;

void TPart::Assign(const TPersistent* Source) {
  if (const auto* part = dynamic_cast<const TPart*>(Source)) {
    FLabel = part->FLabel;
    FWeight = part->FWeight;
    // Copies the pen's values into this part's own pen, so the two parts stay independent.
    FPen->Assign(part->FPen.get());
    return;
  }
  Inherited::Assign(Source);
}

// --- TItem

RTL_IMPLEMENT_CLASS(TItem)
RTL_IMPLEMENT_CLASS(TItems)

TItem::TItem() : FChildren(std::make_unique<TItems>(this)) {}
TItem::~TItem() = default;

// Copies the items into the collection made in the constructor; the collection object itself is
// never exchanged.
void TItem::SetChildren(const TItems* Value) { FChildren->Assign(Value); }

// Decides whether Children is stored, so an item without children writes no empty collection.
bool TItem::HasChildren() const { return FChildren->GetCount() > 0; }

void TItem::Assign(const TPersistent* Source) {
  if (const auto* item = dynamic_cast<const TItem*>(Source)) {
    FName = item->FName;
    FSize = item->FSize;
    FKind = item->FKind;
    FChildren->Assign(item->FChildren.get());
    return;
  }
  Inherited::Assign(Source);
}

// --- TShapeOptions

RTL_IMPLEMENT_CLASS(TShapeOptions)

void TShapeOptions::Loaded() {
  Inherited::Loaded();
  Journal().push_back(GetName() + " Loaded");
}

// --- TShape

RTL_IMPLEMENT_CLASS(TShape)

TShape::TShape(TComponent* AOwner)
    : TComponent(AOwner),
      FPart(std::make_unique<TPart>()),
      FItems(std::make_unique<TItems>(this)),
      FLines(std::make_unique<TStringList>()),
      FOptions(std::make_unique<TShapeOptions>(nullptr)) {
  FOptions->SetName("Options");
  // Marks Options as part of the shape, so that it is streamed with its properties inside the
  // shape rather than as a reference to a component elsewhere. It has no owner; the unique_ptr
  // frees it.
  FOptions->SetSubComponent(true);
  ++FLiveCount;
}

TShape::~TShape() {
  // Runs first, while the object is still a whole TShape; once the TComponent destructor is
  // running, virtual calls no longer reach the overrides here.
  Destroying();
  --FLiveCount;
  // The tray holds plain pointers and would otherwise keep one to a freed shape.
  if (FParent != nullptr) std::erase(FParent->FShapes, this);
}

void TShape::SetWidth(Integer Value) {
  // Thrown before the assignment, so a refused width leaves the old one in place; 0 is accepted.
  if (Value < 0) throw EInvalidArgument(SNegativeWidth, {Value});
  FWidth = Value;
}

void TShape::SetCaption(const String& Value) {
  FCaption = Value;
  // Only captions set during loading are recorded, with " (reading)" added while csReading is also
  // set.
  if (GetComponentState().Contains(csLoading))
    Journal().push_back(GetName() + " Caption" + StateText(this));
}

void TShape::SetLink(TComponent* Value) {
  // The old link is released before the new one is registered, so setting the same component again
  // still ends up registered. The registration is what brings opRemove to Notification when the
  // linked component has another owner.
  if (FLink != nullptr) FLink->RemoveFreeNotification(this);
  FLink = Value;
  if (FLink != nullptr) FLink->FreeNotification(this);
}

TComponent* TShape::GetParentComponent() const { return FParent; }

void TShape::SetParentComponent(TComponent* Value) {
  // A Value that is no TTray, null included, leaves the present parent unchanged.
  auto* panel = dynamic_cast<TTray*>(Value);
  if (panel != nullptr) panel->Add(this);
}

void TShape::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLink) FLink = nullptr;
}

void TShape::Loaded() {
  Inherited::Loaded();
  // The link's name appears only if the reference was already resolved when Loaded ran, so the
  // entry records that order as well.
  Journal().push_back(GetName() + " Loaded" +
                      (FLink != nullptr ? " (Link " + FLink->GetName() + ")" : String()));
}

void TShape::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // With an ancestor of this class, Points and Pixels are written only when they differ from its
  // values; without one, when they are not empty. An emptied list whose ancestor holds 1 and 2 is
  // thus still written, as an empty list.
  const auto* ancestor = dynamic_cast<const TShape*>(Filer->GetAncestor());
  Filer->DefineProperty(
      "Points",
      [this](TValueReader& Reader) {
        // Values already there, such as those from an ancestor form, are replaced rather than
        // added to.
        FPoints.clear();
        Reader.ReadListBegin();
        while (!Reader.EndOfList()) FPoints.push_back(Reader.ReadInteger());
        Reader.ReadListEnd();
      },
      [this](TValueWriter& Writer) {
        Writer.WriteListBegin();
        for (Integer point : FPoints) Writer.WriteInteger(point);
        Writer.WriteListEnd();
      },
      ancestor != nullptr ? FPoints != ancestor->FPoints : !FPoints.empty());
  Filer->DefineBinaryProperty(
      "Pixels", [this](TStream& Stream) { ReadPixels(Stream); },
      [this](TStream& Stream) { WritePixels(Stream); },
      ancestor != nullptr ? FPixels != ancestor->FPixels : !FPixels.empty());
}

// The block is a four-byte length, low byte first, followed by that many bytes: 03 00 00 00
// announces three.
void TShape::ReadPixels(TStream& Stream) {
  unsigned char size[4];
  Stream.ReadBuffer(size, 4);
  const Integer count = static_cast<Integer>(size[0] | size[1] << 8 | size[2] << 16 |
                                             static_cast<unsigned>(size[3]) << 24);
  // Copied through a memory stream, which grows only with the bytes that are there.
  TMemoryStream bytes;
  if (count > 0) bytes.CopyFrom(Stream, count);
  // Reached only when the copy succeeded, so a block that is too short leaves the old pixels in
  // place.
  FPixels.assign(static_cast<const char*>(bytes.GetMemory()),
                 static_cast<std::size_t>(bytes.GetSize()));
}

void TShape::WritePixels(TStream& Stream) const {
  const auto count = static_cast<unsigned>(FPixels.size());
  // Shifting fixes the byte order whatever the machine uses: 258 bytes give 02 01 00 00, which
  // ReadPixels puts together again.
  const unsigned char size[4] = {
      static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
      static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
  Stream.WriteBuffer(size, 4);
  Stream.WriteBuffer(FPixels.data(), static_cast<Integer>(FPixels.size()));
}

RTL_IMPLEMENT_CLASS(TTolerantShape)

bool TTolerantShape::ReadError(const String& PropName, const Exception& Error) {
  Journal().push_back(GetName() + " skipped " + PropName + ": " + Error.Message());
  return true;
}

// --- TTray, TGroup, TBoard

RTL_IMPLEMENT_CLASS(TTray)

TTray::~TTray() {
  Destroying();
  // Shapes that outlive the tray must not reach into its list from their own destructor.
  for (TShape* shape : FShapes) shape->FParent = nullptr;
}

void TTray::Add(TShape* Shape) {
  // Adding a shape twice neither duplicates it nor changes its place. A shape from another tray is
  // first taken out of that one, so it is in one list at a time.
  if (Shape->FParent == this) return;
  if (Shape->FParent != nullptr) std::erase(Shape->FParent->FShapes, Shape);
  FShapes.push_back(Shape);
  Shape->FParent = this;
}

void TTray::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TShape* shape : FShapes) {
    // A shape placed here but owned by another component does not belong to the form being written
    // and is left out.
    if (shape->GetOwner() == Root) Proc(shape);
  }
}

void TTray::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Compares addresses only, so the removal of a component that is not in the list changes
  // nothing.
  if (Operation == opRemove) std::erase(FShapes, AComponent);
}

RTL_IMPLEMENT_CLASS(TGroup)

void TGroup::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (Integer i = 0; i < GetComponentCount(); ++i) Proc(GetComponent(i));
}

RTL_IMPLEMENT_CLASS(TBoard)

void TBoard::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (Integer i = 0; i < GetComponentCount(); ++i) {
    // Components with a parent are left to that parent's GetChildren; passing them here too would
    // write them twice.
    if (!GetComponent(i)->HasParent()) Proc(GetComponent(i));
  }
}

void TBoard::ShapeChanged(TObject* Sender) {
  // The cast is unchecked: Sender has to be a TComponent.
  Journal().push_back("ShapeChanged by " + static_cast<TComponent*>(Sender)->GetName());
}

void TBoard::ShapeMoved(TObject* Sender) {
  Journal().push_back("ShapeMoved by " + static_cast<TComponent*>(Sender)->GetName());
}

RTL_IMPLEMENT_CLASS(TOtherBoard)

// --- Publication

RTL_PUBLISHED(TPen) {
  // A value equal to its default is left out of the text, so each default has to match what a
  // newly constructed object holds, or the value would change on the way back.
  P.Property("Width", &TPen::FWidth, &TPen::FWidth).Default(1);
  P.Property("Style", &TPen::FStyle, &TPen::FStyle).Default(psSolid);
}

RTL_PUBLISHED(TPart) {
  P.Property("Label", &TPart::FLabel, &TPart::FLabel);
  P.Property("Weight", &TPart::FWeight, &TPart::FWeight).Default(0);
  P.Property("Pen", &TPart::GetPen, &TPart::SetPen);
}

RTL_PUBLISHED(TItem) {
  P.Property("Name", &TItem::FName, &TItem::FName);
  P.Property("Size", &TItem::FSize, &TItem::FSize).Default(0);
  P.Property("Kind", &TItem::FKind, &TItem::FKind).Default(skCircle);
  P.Property("Children", &TItem::GetChildren, &TItem::SetChildren).Stored(&TItem::HasChildren);
}

RTL_PUBLISHED(TShapeOptions) {
  P.Property("Allowed", &TShapeOptions::FAllowed, &TShapeOptions::FAllowed).Default(TShapeKinds());
  P.Property("Note", &TShapeOptions::FNote, &TShapeOptions::FNote);
}

RTL_PUBLISHED(TShape) {
  // Goes through the setter, so a negative width in a file is refused by SetWidth.
  P.Property("Width", &TShape::GetWidth, &TShape::SetWidth).Default(0);
  // Without a setter the property is read-only, and a file that sets it is an error.
  P.Property("Area", &TShape::GetArea);
  P.Property("Big", &TShape::FBig, &TShape::FBig).Default(0);
  P.Property("Alpha", &TShape::FAlpha, &TShape::FAlpha).Default(255);
  P.Property("Letter", &TShape::FLetter, &TShape::FLetter).Default('A');
  P.Property("WideLetter", &TShape::FWideLetter, &TShape::FWideLetter).Default(u'A');
  P.Property("Filled", &TShape::FFilled, &TShape::FFilled).Default(false);
  P.Property("Visible", &TShape::FVisible, &TShape::FVisible).Default(true);
  P.Property("Kind", &TShape::FKind, &TShape::FKind).Default(skCircle);
  P.Property("Kinds", &TShape::FKinds, &TShape::FKinds).Default(TShapeKinds());
  P.Property("Ratio", &TShape::FRatio, &TShape::FRatio);
  P.Property("Scale", &TShape::FScale, &TShape::FScale);
  P.Property("Price", &TShape::FPrice, &TShape::FPrice);
  P.Property("Stamp", &TShape::FStamp, &TShape::FStamp);
  P.Property("Day", &TShape::FDay, &TShape::FDay);
  P.Property("Caption", &TShape::GetCaption, &TShape::SetCaption).Stored(&TShape::IsCaptionStored);
  P.Property("WideCaption", &TShape::FWideCaption, &TShape::FWideCaption);
  P.Property("Data", &TShape::FData, &TShape::FData);
  P.Property("Part", &TShape::GetPart, &TShape::SetPart);
  P.Property("Items", &TShape::GetItems, &TShape::SetItems);
  P.Property("Lines", &TShape::GetLines, &TShape::SetLines);
  P.Property("Options", &TShape::GetOptions);
  P.Property("Link", &TShape::GetLink, &TShape::SetLink);
  P.Property("OnChange", &TShape::GetOnChange, &TShape::SetOnChange);
}

RTL_PUBLISHED(TBoard) {
  // The name is what an event property such as OnChange holds in the text; it is looked up in the
  // class of the root.
  P.Method("ShapeChanged", &TBoard::ShapeChanged);
  P.Method("ShapeMoved", &TBoard::ShapeMoved);
}

RTL_REGISTER_CLASS(TShape);
RTL_REGISTER_CLASS(TTolerantShape);
RTL_REGISTER_CLASS(TTray);
RTL_REGISTER_CLASS(TGroup);
RTL_REGISTER_CLASS(TBoard);
RTL_REGISTER_CLASS(TOtherBoard);
// Registered although it is no component, so a file naming it as an object is told just that
// instead of "unknown class".
RTL_REGISTER_CLASS(TItem);

}  // namespace formtest
