/*
 * Finds the link under a click, looks up its id in an authored table and opens the address found
 * there.
 */
#include "screens/widgets/input/LinkOpener.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "platform/UrlOpener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(LinkOpener, Component);

void LinkOpener::Describe(Fields<LinkOpener>& fields) { fields.Add("links", &LinkOpener::links); }

void LinkOpener::OnPointerClick(const PointerEvent& event) {
    const auto text = Get<Label>();
    const std::optional<int> index = text->LinkAt(event.position);
    // The click hit no link.
    if (!index) return;
    const std::string& id = text->LinkId(*index);
    // An id that is not in the table gives an empty address, which is logged but not opened.
    const std::string url = links.contains(id) ? links.at(id) : "";
    Log::Info("URL clicked: linkInfo[{0}].id={1}   ==>   url={2}", *index, id, url);
    if (!url.empty()) Platform::OpenUrl(url);
}

}  // namespace GameCore
