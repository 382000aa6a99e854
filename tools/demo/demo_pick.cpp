// A pick list: the application's own list of sizes edited in place through a TWexPickText, then
// carried by a form file, where its data packet holds the rows, into a pick list of a form read
// back, which keeps them in a list of its own.
#include <cstdio>

#include "core/data/wex_data_packet.h"
#include "core/pick/wex_pick.h"
#include "rtl/classes/component.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/field.h"
#include "rtl/streaming/form_file.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"

namespace demo {
namespace {

using namespace rtl;

void PrintList(const char* Caption, const TStrings& List) { PrintBlock(Caption, List.GetText()); }

}  // namespace

void PickList() {
  TComponent form(nullptr);
  TStringList sizes;  // the application's list; its Delimiter is the comma
  sizes.Add("S,Small");
  sizes.Add("M,Medium");
  sizes.Add("L,Large");

  auto* pick = new wex::TWexPickText(&form);
  pick->SetName("Sizes");
  pick->SetListFieldName("Code");
  pick->SetListFieldSize(4);
  pick->SetTextFieldName("Size");
  pick->SetTextFieldSize(16);
  pick->SetListInstance(&sizes);
  auto* source = new TDataSource(&form);
  source->SetDataSet(pick);
  auto* grid = new TTextGrid(&form);
  grid->SetRowCount(5);
  grid->SetDataSource(source);
  pick->Open();
  PrintGrid(*grid, "the application's list of sizes, each line parted at its comma:");

  pick->SetRecNo(2);
  pick->Edit();
  pick->FieldByName("Size")->SetAsString("Medium, regular");
  pick->Post();
  pick->First();
  pick->Insert();
  pick->FieldByName("Code")->SetAsString("XS");
  pick->Post();
  pick->Last();
  pick->Append();
  pick->FieldByName("Code")->SetAsString("XL");
  pick->FieldByName("Size")->SetAsString("Extra large");
  pick->Post();
  PrintGrid(*grid, "M renamed, XS inserted with its code alone, XL appended:");
  PrintList("the application's list, changed in place:", sizes);

  // The packet captures the rows; the form file stores the packet with the pick list.
  pick->SaveToDataPacket(pick);
  TMemoryStream formFile;
  WriteComponent(formFile, pick);
  PrintBlock("its form file:", String(static_cast<const char*>(formFile.GetMemory()),
                                      static_cast<std::size_t>(formFile.GetSize())));

  TComponent otherForm(nullptr);
  auto* read = new wex::TWexPickText(&otherForm);
  formFile.SetPosition(0);
  ReadComponent(formFile, read);  // Active is stored: it opens and loads the packet's lines
  std::printf("  a pick list read from the form file, over a list of its own:\n");
  for (read->First(); !read->GetEof(); read->Next()) {
    std::printf("    %-4s %s\n", read->FieldByName("Code")->GetText().c_str(),
                read->FieldByName("Size")->GetText().c_str());
  }
  std::printf("  its own list holds %d lines, parted at ESC (27), not at the comma\n",
              read->GetListInstance()->GetCount());
}

}  // namespace demo
