// Form files: a data module (or a form) stores its components' published properties; a
// TWexData stores its field definitions and, in its data packet, rows as text lines. Reading
// the file back gives a dataset that loads those rows into the application's storage when it
// opens.
#include <wexbase/rtl/streaming/form_file.h>
#include <wexbase/rtl/ui/data_module.h>

#include <cstdio>

#include "people.h"
#include "print_file.h"

using namespace rtl;

int main() {
  std::vector<TPerson> people = {{"Ann", 34, ""}, {"Bob", std::nullopt, "on leave"}};
  {
    TDataModule module(nullptr);
    module.SetName("PeopleModule");
    auto* data = new wex::TWexData(&module);  // owned by the data module
    data->SetName("People");
    AttachPeople(*data, people);
    data->SetStoreDefs(true);  // the form file keeps the field definitions
    data->Open();
    data->SaveToDataPacket(data);  // and these rows, as the packet's lines
    data->Close();                 // stored open, it would open while the file is read
    SaveComponentToFile("people.wfm", &module);
  }

  PrintFile("people.wfm", "");

  // Reading the file into a new root creates the dataset by its class name; the application
  // attaches its storage before opening it, and the packet's rows reach the storage then.
  std::vector<TPerson> loaded;
  TDataModule module(nullptr);
  LoadComponentFromFile("people.wfm", &module);
  auto* data = static_cast<wex::TWexData*>(module.FindComponent("People"));
  AttachPeople(*data, loaded);
  data->Open();
  std::printf("%zu rows loaded; the second is %s\n", loaded.size(), loaded.at(1).Name.c_str());
}
