/*
 * Replaces the inherited editor's verbs with a single one, so GetVerb and ExecuteVerb ignore the
 * index and answer the same for whatever number they get.
 */
#include "design/provider_editor.h"

#include "design/about_form.h"
#include "design/messages.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexDataProviderEditor)

TWexDataProviderEditor::~TWexDataProviderEditor() = default;

void TWexDataProviderEditor::Edit() { ShowAboutForm(); }

Integer TWexDataProviderEditor::GetVerbCount() { return 1; }

String TWexDataProviderEditor::GetVerb(Integer) { return SProductCaption; }

void TWexDataProviderEditor::ExecuteVerb(Integer) { ShowAboutForm(); }

}  // namespace wex
