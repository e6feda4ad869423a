// The accessible interfaces of the controls' widgets: what screen readers see of each
// kind of control. Each kind's control makes its interfaces known to Qt when its first
// control is made; the interfaces themselves sit in this folder, one file per kind.
#pragma once

namespace vcl::detail {

void InstallBevelAccessibility();
void InstallComboBoxAccessibility();
void InstallFormAccessibility();
void InstallImageAccessibility();
void InstallLabelAccessibility();
void InstallPageControlAccessibility();
void InstallUpDownAccessibility();

}  // namespace vcl::detail
