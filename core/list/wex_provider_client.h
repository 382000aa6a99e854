// IWexProviderClient: what a data provider knows of the datasets attached to it. Every
// object-backed dataset implements it; a provider reaches its datasets only through it, so the
// provider units know no dataset class.
#pragma once

#include "core/export.h"
#include "core/list/wex_data_instance.h"

namespace wex {

class TWexCustomDataProvider;

class WEXCORE_API IWexProviderClient {
 public:
  virtual ~IWexProviderClient();

  // The provider's shape changed (its item class, an option that changes the fields): the
  // dataset closes when it is open and clears its field definitions.
  virtual void FieldDefsChanged() = 0;

 private:
  friend class TWexCustomDataProvider;
  // The dataset's provider reference, set by the provider's AddDataSet and cleared (nil) by
  // its RemoveDataSet; nothing else writes it.
  virtual void ProviderAttached(TWexCustomDataProvider* Provider) = 0;
};

}  // namespace wex
