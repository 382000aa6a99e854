// The design package's units and their Register operations, which the designer host calls
// once each when it loads the package (plugin.cpp lists them):
//
//   WexDataReg   the product's entries (RegisterProduct), TWexData on "Wexbase", the dataset
//                editor, the field-link editor on MasterFields and DetailFields, the value list
//                of IndexFieldNames
//   WexListReg   the object-backed datasets and the providers on "Wexbase", the provider
//                editor, the value list of ListPropName, the class editor of DataProvider
//   WexPickReg   the pick lists on "Wexsample"
//   WexDemoReg   the Child and Employee demonstration families on "Wexsample"
//
// Nothing is withdrawn by the package itself except the about-box entry when it unloads; the
// host withdraws the rest with the module.
#pragma once

namespace wex {

namespace data_reg {
void Register();
}
namespace list_reg {
void Register();
}
namespace pick_reg {
void Register();
}
namespace demo_reg {
void Register();
}

// Adds the product to the host: the package is offered unchecked at start-up (dlUncheck), the
// splash screen shows a line and the about dialog an entry with the product's caption, version
// and 24x24 image, when the host offers those services.
void RegisterProduct();

}  // namespace wex
