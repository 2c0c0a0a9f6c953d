// Which SDL audio driver a windowed run opens. On a machine with no sound card SDL falls back to
// ALSA, and ALSA prints its own failures on stderr before SDL reports one; SDL's dummy driver
// plays into nothing without a word.
#pragma once

namespace quintara::app {

// Chooses the dummy driver for an offscreen run and where no sound device or sound server can be
// seen, unless SDL_AUDIODRIVER already names one. Before SDL's audio starts. False when it chose
// the dummy: nothing would be heard, and the run had better open no audio at all than have every
// clip synthesised and converted for a device that discards them (about 8 MB).
bool ChooseAudioDriver(bool offscreen);

}  // namespace quintara::app
