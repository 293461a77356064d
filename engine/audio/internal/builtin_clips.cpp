/*
 * Builds a library of short sounds from synthesised tones, sweeps, noise bursts and note
 * sequences. The small helpers turn MIDI numbers into notes and lay parts over each other, the
 * per-sound functions combine them, and builtinClips stores each result under its name. The sample
 * rate is handed down through every call because mixInto needs both of its clips at the same rate.
 * Noise seeds are fixed, so each build at one rate gives the same samples.
 */
#include "engine/audio/internal/builtin_clips.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/audio/synth.h"

namespace engine {

namespace {
// Must list the same names as the add calls in builtinClips. The size is written out, so removing
// a name without lowering 18 leaves an empty entry at the end.
constexpr std::array<std::string_view, 18> kNames = {
    "gunshot", "explosion",  "click",      "music_menu", "music_ingame", "alert_1",
    "alert_2", "alert_3",    "headshot",   "reward",     "gameover",     "complete",
    "cash",    "checkpoint", "helicopter", "hit",        "dead_1",       "dead_2"};

// Notes by MIDI number, all of one length; 0 is a rest.
std::vector<Note> notes(std::initializer_list<int> midi, float seconds) {
  std::vector<Note> out;
  for (int m : midi)
    out.push_back({m > 0 ? midiNoteHz(m) : 0.f, seconds});
  return out;
}

AudioClip melody(std::initializer_list<int> midi, float seconds, Waveform w, float volume,
                 int rate) {
  return synthLoop(notes(midi, seconds), w, volume, rate);
}

struct Beat {
  int midi;
  float seconds;
};

// Like melody, but each note has its own length. There is no rest here: 0 goes through midiNoteHz
// and becomes a very low pitch of about 8 Hz.
AudioClip phrase(std::initializer_list<Beat> beats, Waveform w, float volume, int rate) {
  std::vector<Note> out;
  for (const Beat& b : beats)
    out.push_back({midiNoteHz(b.midi), b.seconds});
  return synthLoop(out, w, volume, rate);
}

// Plays all parts from time 0; the result is as long as the longest one. The rate is set before
// mixing, since mixInto expects both clips to share it.
AudioClip layered(std::initializer_list<const AudioClip*> parts, int rate) {
  AudioClip out;
  out.sampleRate = rate;
  for (const AudioClip* p : parts)
    mixInto(out, *p);
  return out;
}

// The volumes 0.7 and 0.5 can add up to 1.2, in which case mixInto clamps the peak to 1. The thump
// ends at 0.15 s, and the noise carries on to 0.25 s.
AudioClip gunshot(int rate) {
  AudioClip crack = synthNoiseBurst(0.25f, 18.f, 11, 0.7f, rate);
  AudioClip thump = synthSweep(180.f, 50.f, 0.15f, Waveform::Sine, 0.5f, rate);
  return layered({&crack, &thump}, rate);
}

AudioClip explosion(int rate) {
  AudioClip blast = synthNoiseBurst(1.f, 4.f, 23, 0.8f, rate);
  AudioClip rumble = synthSweep(90.f, 30.f, 0.8f, Waveform::Saw, 0.4f, rate);
  return layered({&blast, &rumble}, rate);
}

AudioClip hit(int rate) {
  AudioClip slap = synthNoiseBurst(0.08f, 40.f, 37, 0.6f, rate);
  AudioClip body = synthTone(220.f, 0.06f, Waveform::Square, 0.25f, rate);
  return layered({&slap, &body}, rate);
}

AudioClip headshot(int rate) {
  AudioClip out = hit(rate);
  // The ping starts 0.03 s into the hit and lasts 0.15 s, so it lengthens the clip from 0.08 s to
  // 0.18 s.
  mixInto(out, synthTone(1320.f, 0.15f, Waveform::Sine, 0.4f, rate), 0.03f);
  return out;
}

AudioClip cash(int rate) {
  AudioClip out = melody({91, 96}, 0.07f, Waveform::Square, 0.2f, rate);
  // The noise lasts 0.14 s, exactly the two notes of 0.07 s, so it adds no tail.
  mixInto(out, synthNoiseBurst(0.14f, 25.f, 41, 0.15f, rate));
  return out;
}

// Rotor thumps every 0.1 s over a low hum; 0.6 s, so the loop lands on a thump.
AudioClip helicopter(int rate) {
  AudioClip out = synthTone(55.f, 0.6f, Waveform::Saw, 0.2f, rate);
  for (int i = 0; i < 6; ++i) {
    // The last burst starts at 0.5 s and ends at 0.59 s, inside the 0.6 s hum; a longer one would
    // grow the clip and shift the loop point. Each burst has its own seed, 53 to 58, so the thumps
    // differ slightly.
    mixInto(out, synthNoiseBurst(0.09f, 35.f, 53 + static_cast<std::uint32_t>(i), 0.5f, rate),
            0.1f * static_cast<float>(i));
  }
  return out;
}

// Both parts must last equally long or the loop gets a gap: 8 notes of 0.25 s and 1 + 0.5 + 0.5 s
// both make 2 s.
AudioClip musicMenu(int rate) {
  AudioClip lead = melody({69, 72, 76, 74, 72, 71, 67, 69}, 0.25f, Waveform::Sine, 0.3f, rate);
  AudioClip low = phrase({{45, 1.f}, {41, 0.5f}, {43, 0.5f}}, Waveform::Saw, 0.15f, rate);
  return layered({&lead, &low}, rate);
}

// Here 16 notes of 0.125 s lie over 8 of 0.25 s, again 2 s each.
AudioClip musicIngame(int rate) {
  AudioClip lead = melody({64, 64, 67, 64, 69, 64, 71, 69, 64, 64, 67, 64, 74, 71, 69, 67}, 0.125f,
                          Waveform::Square, 0.12f, rate);
  AudioClip low = melody({40, 40, 40, 40, 43, 43, 45, 45}, 0.25f, Waveform::Saw, 0.2f, rate);
  return layered({&lead, &low}, rate);
}
}  // namespace

std::span<const std::string_view> builtinClipNames() {
  return kNames;
}

ClipLibrary builtinClips(int sampleRate) {
  const int r = sampleRate;
  ClipLibrary lib;
  lib.add("gunshot", gunshot(r));
  lib.add("explosion", explosion(r));
  lib.add("click", synthTone(1200.f, 0.03f, Waveform::Square, 0.3f, r));
  lib.add("music_menu", musicMenu(r));
  lib.add("music_ingame", musicIngame(r));
  lib.add("alert_1", melody({81, 76}, 0.15f, Waveform::Sine, 0.4f, r));
  lib.add("alert_2", melody({84, 79, 84}, 0.12f, Waveform::Square, 0.25f, r));
  // The zeros are rests, giving three beeps with silences of 0.07 s between them.
  lib.add("alert_3", melody({88, 0, 88, 0, 88}, 0.07f, Waveform::Square, 0.3f, r));
  lib.add("headshot", headshot(r));
  lib.add("reward", melody({72, 76, 79, 84}, 0.08f, Waveform::Sine, 0.4f, r));
  lib.add("gameover",
          phrase({{67, 0.2f}, {64, 0.2f}, {60, 0.2f}, {55, 0.5f}}, Waveform::Saw, 0.3f, r));
  lib.add("complete",
          phrase({{72, 0.12f}, {76, 0.12f}, {79, 0.12f}, {84, 0.4f}}, Waveform::Square, 0.2f, r));
  lib.add("cash", cash(r));
  lib.add("checkpoint", phrase({{79, 0.1f}, {84, 0.2f}}, Waveform::Sine, 0.4f, r));
  lib.add("helicopter", helicopter(r));
  lib.add("hit", hit(r));
  lib.add("dead_1", synthSweep(400.f, 120.f, 0.5f, Waveform::Saw, 0.35f, r));
  lib.add("dead_2", synthSweep(300.f, 80.f, 0.6f, Waveform::Square, 0.25f, r));
  return lib;
}

}  // namespace engine
