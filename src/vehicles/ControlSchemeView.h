#pragma once
// The follow camera as the control-scheme chooser sees it: told to lay out the on-screen
// helicopter controls for the scheme just stored. The follow camera implements it.

namespace vyr {

class ControlSchemeView {
public:
    virtual ~ControlSchemeView() = default;
    // Reads the stored scheme and shows the matching on-screen controls.
    virtual void SetButtonsPosition() = 0;
};

} // namespace vyr
