/*
 * Exercises a member that builds its object through a virtual factory of its owner the first time
 * the object is read. TShape binds the member to itself and to CreatePen; GetPen triggers the
 * build, and FreePen empties the member so that the next GetPen builds again. Descendants override
 * CreatePen, either to show that the override is the one reached or to misbehave in ways that must
 * surface as an exception and still leave the member usable.
 */
#include "rtl/classes/created_on_first_use.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/classes/component.h"
#include "rtl/classes/persistent.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

class TPen : public TPersistent {
  RTL_DECLARE_CLASS(TPen, TPersistent)

 public:
  explicit TPen(int AWidth = 1) : Width(AWidth) {}
  int Width;
};
RTL_IMPLEMENT_CLASS(TPen)

// A component whose pen comes from a virtual factory, and which counts the factory's calls.
class TShape : public TComponent {
  RTL_DECLARE_CLASS(TShape, TComponent)

 public:
  using TComponent::TComponent;
  TPen* GetPen() const { return &FPen.Get(); }
  void FreePen() { FPen.Reset(); }
  int Factories = 0;

 protected:
  virtual std::unique_ptr<TPen> CreatePen() {
    ++Factories;
    return std::make_unique<TPen>();
  }

 private:
  // Naming the base's CreatePen still reaches an override, since a call through a pointer to a
  // virtual member function dispatches on the object's dynamic type.
  TCreatedOnFirstUse<TPen, TShape> FPen{this, &TShape::CreatePen};
};
RTL_IMPLEMENT_CLASS(TShape)

class TBoldShape : public TShape {
  RTL_DECLARE_CLASS(TBoldShape, TShape)

 public:
  using TShape::TShape;

 protected:
  // The width 5 differs from the default 1, so a test can tell which factory ran.
  std::unique_ptr<TPen> CreatePen() override { return std::make_unique<TPen>(5); }
};
RTL_IMPLEMENT_CLASS(TBoldShape)

TEST(CreatedOnFirstUse, TheFactoryRunsOnceOnFirstUseAndAgainAfterReset) {
  TShape shape(nullptr);
  EXPECT_EQ(shape.Factories, 0);
  TPen* pen = shape.GetPen();
  EXPECT_EQ(shape.GetPen(), pen);
  EXPECT_EQ(shape.Factories, 1);
  shape.FreePen();
  EXPECT_EQ(shape.GetPen()->Width, 1);
  EXPECT_EQ(shape.Factories, 2);
}

TEST(CreatedOnFirstUse, ADescendantsFactoryIsReachedHoweverTheOwnerWasMade) {
  TComponent owner(nullptr);
  const std::unique_ptr<TShape> byNew = std::make_unique<TBoldShape>(nullptr);
  TComponent* byMetaClass = TBoldShape::StaticClass()->Create(&owner);
  EXPECT_EQ(byNew->GetPen()->Width, 5);
  EXPECT_EQ(static_cast<TShape*>(byMetaClass)->GetPen()->Width, 5);
}

// Factories that break the rules: answering nil, asking for their own object, failing.
class TFaultyShape : public TShape {
  RTL_DECLARE_CLASS(TFaultyShape, TShape)

 public:
  using TShape::TShape;
  enum TFault { fkNil, fkReenter, fkThrow, fkNone } Fault = fkNone;

 protected:
  std::unique_ptr<TPen> CreatePen() override {
    switch (Fault) {
      case fkNil:
        return nullptr;
      case fkReenter:
        // Reads the member while it still waits for this very factory; the expected error comes
        // out of this inner call.
        GetPen();
        break;
      case fkThrow:
        throw EInvalidArgument("no pen today");
      case fkNone:
        break;
    }
    return TShape::CreatePen();
  }
};
RTL_IMPLEMENT_CLASS(TFaultyShape)

TEST(CreatedOnFirstUse, AFaultyFactoryIsAClearErrorAndTheNextUseTriesAgain) {
  struct TCase {
    const char* Name;
    TFaultyShape::TFault Fault;
    const char* Message;
  };
  const TCase cases[] = {
      {"nil", TFaultyShape::fkNil, "A factory of TFaultyShape made no object"},
      {"reentered", TFaultyShape::fkReenter,
       "A factory of TFaultyShape asked for the object it is making"},
      {"failing", TFaultyShape::fkThrow, "no pen today"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFaultyShape shape(nullptr);
    shape.Fault = c.Fault;
    if (c.Fault == TFaultyShape::fkThrow) {
      EXPECT_THROW_MSG(shape.GetPen(), EInvalidArgument, c.Message);
    } else {
      EXPECT_THROW_MSG(shape.GetPen(), EInvalidOperation, c.Message);
    }
    shape.Fault = TFaultyShape::fkNone;
    EXPECT_EQ(shape.GetPen()->Width, 1);
    // Each fault leaves before the base factory increments the counter, so only the successful
    // retry counts.
    EXPECT_EQ(shape.Factories, 1);
  }
}

}  // namespace
