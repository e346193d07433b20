#pragma once

namespace tangora {

// A Wayland client can neither keep itself on top nor place itself, as tangora's start window
// and mini bar must: where a Wayland session also offers X11 (XWayland), use it, unless
// QT_QPA_PLATFORM already names a platform. Call before the application object is made.
void preferX11OnWayland();

} // namespace tangora
