// The square behind an editor's accept button: a holder lays the button over a square a few
// pixels larger, so that only the square's rim shows round the button; the editors make the
// square blink while their edits are unsaved.
#pragma once

class QWidget;

namespace settings {
class TShape;
}

namespace editors {

// Moves the button into a new holder, made in the button's parent, over a hidden yellow square
// named "Shape1", which is handed back in `shape`. Returns the holder, to be laid out where the
// button would be. The holder takes its size from its layout when first shown: asking the button
// for its size here would measure its caption and load its icon long before anyone sees it.
QWidget* FrameAcceptButton(QWidget& button, settings::TShape*& shape);

}  // namespace editors
