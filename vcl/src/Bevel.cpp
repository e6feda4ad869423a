/*
 * A frame control whose look and whose list of labels to read come from its form description. The
 * property table fills raised_ and the peer's readsNames, and CreateWidget then makes the Qt
 * widget and records it in the peer.
 */
#include "vcl/Bevel.h"

#include "ControlPeer.h"
#include "PropertyTable.h"
#include "Style.h"
#include "accessibility/Interfaces.h"
#include "widgets/BevelWidget.h"

namespace vcl {

TBevel::TBevel() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallBevelAccessibility();
}

void TBevel::CreateWidget() {
  auto* w = new detail::BevelWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  detail::ControlPeer::Of(*this).widget = w;
  w->show();
}

const detail::PropertyTable& TBevel::Properties() const {
  namespace kind = detail::kind;
  // Built once, at the first call, and shared by every bevel, so the setters capture nothing and
  // get their bevel as an argument.
  static const detail::PropertiesOf<TBevel> table{
      TControl::Properties(),
      {
          {"Style", kind::Name,
           [](TBevel& B, const String& Style, const detail::Property& P) {
             if (Style != "bsRaised" && Style != "bsLowered")
               P.Fail("unknown style " + Style + " in");
             B.raised_ = Style == "bsRaised";
           }},
          // The labels whose texts the frame reads as one value (`Reads = FR26 FR25 ...`).
          {"Reads", kind::Names,
           [](TBevel& B, const std::vector<String>& Labels, const detail::Property& P) {
             // Only the names are kept here, not the controls, each with its line in the
             // description.
             for (const String& label : Labels)
               detail::ControlPeer::Of(B).readsNames.emplace_back(label, P.line);
           }},
          {"Shape", kind::Name,
           [](TBevel&, const String& Shape, const detail::Property& P) {
             // The shape is checked but not stored.
             if (Shape != "bsFrame") P.Fail("only bsFrame is drawn for");
           }},
      }};
  return table;
}

}  // namespace vcl
