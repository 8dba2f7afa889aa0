// The preparation "Let's go!" starts: the hidden window, then unpacking, rendering context,
// extension check and every asset. Shared by the show and the capture tool.
#pragma once

// False when the show cannot start (the reason was already shown).
bool PrepareShow();
