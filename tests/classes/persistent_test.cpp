#include "rtl/classes/persistent.h"

#include <gtest/gtest.h>

#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// TPen copies from another pen; TBrush knows how to fill a pen from itself (AssignTo); TColorBox
// is known to neither.
class TPen : public TPersistent {
  RTL_DECLARE_CLASS(TPen, TPersistent)

 public:
  void Assign(const TPersistent* Source) override {
    if (const auto* pen = dynamic_cast<const TPen*>(Source)) {
      Width = pen->Width;
      return;
    }
    Inherited::Assign(Source);
  }
  int Width = 1;
};
RTL_IMPLEMENT_CLASS(TPen)

class TBrush : public TPersistent {
  RTL_DECLARE_CLASS(TBrush, TPersistent)

 public:
  int Size = 4;

 protected:
  void AssignTo(TPersistent* Dest) const override {
    if (auto* pen = dynamic_cast<TPen*>(Dest)) {
      pen->Width = Size;
      return;
    }
    Inherited::AssignTo(Dest);
  }
};
RTL_IMPLEMENT_CLASS(TBrush)

class TColorBox : public TPersistent {
  RTL_DECLARE_CLASS(TColorBox, TPersistent)
};
RTL_IMPLEMENT_CLASS(TColorBox)

// A persistent that belongs to another for naming, with a path of its own choosing.
class TNamedPart : public TPersistent {
  RTL_DECLARE_CLASS(TNamedPart, TPersistent)

 public:
  TNamedPart(TPersistent* Owner, String Path) : FOwner(Owner), FPath(std::move(Path)) {}
  TPersistent* GetOwner() const override { return FOwner; }
  String GetNamePath() const override { return FPath.empty() ? Inherited::GetNamePath() : FPath; }

 private:
  TPersistent* FOwner;
  String FPath;
};
RTL_IMPLEMENT_CLASS(TNamedPart)

// An owner without a path, like an unnamed component.
class TPathless : public TPersistent {
  RTL_DECLARE_CLASS(TPathless, TPersistent)

 public:
  String GetNamePath() const override { return ""; }
};
RTL_IMPLEMENT_CLASS(TPathless)

TEST(Persistent, AssignTakesKnownSourcesFromEitherSide) {
  TPen pen, other;
  other.Width = 9;
  pen.Assign(&other);
  EXPECT_EQ(pen.Width, 9);

  TBrush brush;
  pen.Assign(&brush);  // TPen does not know brushes; the brush fills the pen
  EXPECT_EQ(pen.Width, 4);
}

TEST(Persistent, AssignErrorsNameBothClasses) {
  TPen pen;
  TColorBox box;
  TBrush brush;
  EXPECT_THROW_MSG(pen.Assign(&box), EConvertError, "Cannot assign a TColorBox to a TPen");
  EXPECT_THROW_MSG(pen.Assign(nullptr), EConvertError, "Cannot assign a nil to a TPen");
  EXPECT_THROW_MSG(box.Assign(&pen), EConvertError, "Cannot assign a TPen to a TColorBox");
  EXPECT_THROW_MSG(box.Assign(&brush), EConvertError, "Cannot assign a TBrush to a TColorBox");
  EXPECT_EQ(pen.Width, 1);
}

TEST(Persistent, NamePathFollowsTheOwners) {
  TNamedPart form(nullptr, "Form1");
  TNamedPart font(&form, "");
  TNamedPart style(&font, "");
  TPathless pathless;
  TNamedPart child(&pathless, "");
  EXPECT_EQ(font.GetNamePath(), "Form1.TNamedPart");
  EXPECT_EQ(style.GetNamePath(), "Form1.TNamedPart.TNamedPart");
  EXPECT_EQ(child.GetNamePath(), "TNamedPart");

  TPen pen;
  EXPECT_EQ(pen.GetNamePath(), "TPen");
}

}  // namespace
