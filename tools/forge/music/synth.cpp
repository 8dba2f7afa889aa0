/*
 * Turns a list of timed events into stereo floats by alternating two steps: render audio up to an
 * event's frame, then apply the event to the synthesizer. The settings must be filled in before
 * the synthesizer is created from them, and the soundfont must be loaded before the first event,
 * because program changes name it by its id. Failures return before the audio buffer is touched.
 */
#include "tools/forge/music/synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <memory>

namespace {
struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
// The synthesizer uses the settings it was created from, so it has to be deleted first.
// RenderScore gets that order by declaring its holder after the settings' holder.
struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

void Apply(fluid_synth_t* synth, int soundFont, const MidiEvent& e) {
  switch (e.kind) {
    case MidiEventKind::NoteOn: fluid_synth_noteon(synth, e.channel, e.data1, e.data2); break;
    case MidiEventKind::NoteOff: fluid_synth_noteoff(synth, e.channel, e.data1); break;
    case MidiEventKind::Control: fluid_synth_cc(synth, e.channel, e.data1, e.data2); break;
    // The bank travels in data2 and the program in data1, while FluidSynth wants the bank first.
    case MidiEventKind::Program:
      fluid_synth_program_select(synth, e.channel, soundFont, e.data2, e.data1);
      break;
  }
}
}  // namespace

bool RenderScore(const MusicScore& score, const SynthRoom& room, double seconds, StereoAudio* audio,
                 std::string* error) {
  // FluidSynth reports a missing soundfont through its log as well as through the result.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
  if (!settings) return *error = "cannot create FluidSynth settings", false;
  fluid_settings_t* s = settings.get();
  fluid_settings_setnum(s, "synth.sample-rate", kMusicSampleRate);
  fluid_settings_setint(s, "synth.cpu-cores", 1);  // one thread: block order and sums never vary
  fluid_settings_setint(s, "synth.polyphony", 256);
  fluid_settings_setint(s, "synth.lock-memory", 0);
  // Loads only the samples the score plays: a fifth of the time of reading all 148 MB.
  fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
  fluid_settings_setnum(s, "synth.gain", 0.3);
  fluid_settings_setint(s, "synth.reverb.active", 1);
  fluid_settings_setnum(s, "synth.reverb.room-size", room.size);
  fluid_settings_setnum(s, "synth.reverb.damp", room.damp);
  fluid_settings_setnum(s, "synth.reverb.width", room.width);
  fluid_settings_setnum(s, "synth.reverb.level", room.level);
  fluid_settings_setint(s, "synth.chorus.active", 1);

  std::unique_ptr<fluid_synth_t, SynthDeleter> synthHolder(new_fluid_synth(s));
  fluid_synth_t* synth = synthHolder.get();
  if (!synth) return *error = "cannot create the FluidSynth synthesizer", false;
  const int soundFont = fluid_synth_sfload(synth, kGeneralMidiSoundFont, 0);
  if (soundFont == FLUID_FAILED)
    return *error = std::string("cannot load the soundfont ") + kGeneralMidiSoundFont, false;

  const size_t total = FrameAtSeconds(seconds);
  audio->resize(total);
  size_t done = 0;
  // Events land on the next of the synthesizer's 64-sample blocks, at most 1.5 ms late.
  auto renderUpTo = [&](size_t frame) {
    // Long gaps are rendered in pieces of at most 65536 frames, which keeps the count within an
    // int: 100000 frames take two calls, of 65536 and 34464. When the frame is already reached
    // nothing is rendered, so events sharing a frame are applied back to back in their sorted
    // order.
    while (done < frame) {
      const int count = int(std::min<size_t>(frame - done, 1 << 16));
      fluid_synth_write_float(synth, count, audio->left.data(), int(done), 1, audio->right.data(),
                              int(done), 1);
      done += size_t(count);
    }
  };
  const double framesPerBeat = score.secondsPerBeat * kMusicSampleRate;
  for (const MidiEvent& e : score.SortedEvents()) {
    // At 0.5 seconds per beat, beat 3 falls 1.5 seconds' worth of frames into the buffer. Times
    // before the start are moved to frame 0.
    const size_t frame = size_t(std::max(0.0, std::round(e.beat * framesPerBeat)));
    // The events are sorted by time, so all later ones lie past the end too.
    if (frame >= total) break;
    renderUpTo(frame);
    Apply(synth, soundFont, e);
  }
  // Fills the rest of the buffer after the last event, where held notes and reverb ring on.
  renderUpTo(total);
  return true;
}
