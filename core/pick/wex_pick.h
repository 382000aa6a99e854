// The unit WexPick: the pick lists, datasets that show a string list as a table, in one include.
//
//   #include "core/pick/wex_pick.h"
//
//   wex::TWexPickList* sizes = new wex::TWexPickList(Form);   // one field "Item"
//   wex::TWexPickText* codes = new wex::TWexPickText(Form);   // "Item" and "Text"
//
// TWexPickList (wex_pick_list.h) shows each line as one string field; TWexPickText
// (wex_pick_text.h) parts each line at the list's delimiter into two. The unit's messages are in
// messages.h.
#pragma once

#include "core/pick/messages.h"
#include "core/pick/wex_pick_list.h"
#include "core/pick/wex_pick_text.h"
