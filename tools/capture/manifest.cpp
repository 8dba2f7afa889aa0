/*
 * Turns a capture's manifest into text and back, and compares two manifests frame by frame. The
 * "frames" record marks a finished capture: FormatManifest leaves it out of an unfinished one, and
 * ParseManifest sets complete from its presence. ParseManifest also insists on rising frame
 * indexes, which CompareManifests needs in order to walk two lists side by side. WriteManifest and
 * ReadManifest put file handling around the formatter and the parser, and report failure as false
 * with the reason in *error.
 */
#include "tools/capture/manifest.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/regular_file.h"

namespace {

constexpr std::string_view FirstLine = "tharnovelle-capture manifest 1";

// Pads with leading zeros, because ParseHash accepts 16 digits and no other length: 255 becomes
// 00000000000000ff. The 17th char is for the terminating NUL.
std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails on stop != end, and a value too large for Integer fails through error. Signs are
// refused, so a signed Integer never comes out negative.
template <typename Integer>
bool ParseNumber(std::string_view text, Integer* value, int base = 10) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *value, base);
  return error == std::errc() && stop == end && !text.empty() && text[0] != '-' && text[0] != '+';
}

// Keeps empty fields: a doubled or trailing space adds an empty one, which then upsets the field
// counts ParseManifest checks. An empty line still gives one field, so f[0] exists for any line.
// The fields are views into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at <= line.size()) {
    const size_t space = line.find(' ', at);
    const size_t end = space == std::string_view::npos ? line.size() : space;
    fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

// Cuts at the first x, so "800x600x2" fails because "600x2" is not a number. The outputs may
// already be changed when this returns false.
bool ParseSize(std::string_view text, int* width, int* height) {
  const size_t x = text.find('x');
  return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
         ParseNumber(text.substr(x + 1), height) && *width > 0 && *height > 0;
}

bool ParseHash(std::string_view text, uint64_t* hash) { return text.size() == 16 && ParseNumber(text, hash, 16); }

// A frame in words: "6578 (scene7, frame 0 of it, show time 219.267 s)".
std::string Describe(const ManifestFrame& frame, const FrameRate& rate) {
  char text[160];
  std::snprintf(text, sizeof text, "%" PRId64 " (%s, its frame %" PRId64 ", show time %.3f s)", frame.index,
                frame.segment.c_str(), frame.segmentFrame, rate.Seconds(frame.index));
  return text;
}

}  // namespace

uint64_t HashBytes(const void* data, size_t size) { return XXH3_64bits(data, size); }

// The object owns the heap state from here to its destructor. The reset has to come before the
// first Add.
StreamingHash::StreamingHash() : state(XXH3_createState()) { XXH3_64bits_reset(static_cast<XXH3_state_t*>(state)); }
StreamingHash::~StreamingHash() { XXH3_freeState(static_cast<XXH3_state_t*>(state)); }
void StreamingHash::Add(const void* data, size_t size) { XXH3_64bits_update(static_cast<XXH3_state_t*>(state), data, size); }
// Taking the digest leaves the state as it was, so Add may go on afterwards.
uint64_t StreamingHash::Value() const { return XXH3_64bits_digest(static_cast<const XXH3_state_t*>(state)); }

std::string FormatManifest(const Manifest& m) {
  std::ostringstream out;
  out << FirstLine << "\n";
  out << "size " << m.width << "x" << m.height << "\n";
  out << "fps " << FormatFrameRate(m.rate) << "\n";
  if (!m.complete) return out.str();
  out << "frames " << m.frames.size() << "\n";
  out << "audio-samples " << m.audioSamples << "\n";
  out << "audio-hash " << Hex(m.audioHash) << "\n";
  out << "# frame INDEX SEGMENT FRAME-OF-SEGMENT XXH3-64 of the RGB rows, top row first\n";
  for (const ManifestFrame& f : m.frames)
    out << "frame " << f.index << " " << f.segment << " " << f.segmentFrame << " " << Hex(f.hash) << "\n";
  return out.str();
}

bool ParseManifest(std::string_view text, Manifest* m, std::string* error) {
  *m = Manifest{};
  bool sawFirst = false, sawSize = false, sawRate = false;
  int64_t declaredFrames = -1;
  int lineNumber = 0;
  auto fail = [&](const char* why) {
    *error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // Comments and blank lines may come earlier, but the first record must match FirstLine
    // exactly, its format number included.
    if (!sawFirst) {
      if (line != FirstLine) return fail("not a tharnovelle-capture manifest");
      sawFirst = true;
      continue;
    }
    const std::vector<std::string_view> f = Fields(line);
    const std::string_view key = f[0];
    if (key == "size") {
      if (f.size() != 2 || !ParseSize(f[1], &m->width, &m->height)) return fail("bad size");
      sawSize = true;
    } else if (key == "fps") {
      if (f.size() != 2 || !ParseFrameRate(f[1], &m->rate)) return fail("bad fps");
      sawRate = true;
    } else if (key == "frames") {
      if (f.size() != 2 || !ParseNumber(f[1], &declaredFrames)) return fail("bad frame count");
    } else if (key == "audio-samples") {
      if (f.size() != 2 || !ParseNumber(f[1], &m->audioSamples)) return fail("bad audio-samples");
    } else if (key == "audio-hash") {
      if (f.size() != 2 || !ParseHash(f[1], &m->audioHash)) return fail("bad audio-hash");
    } else if (key == "frame") {
      ManifestFrame frame;
      if (f.size() != 5 || !ParseNumber(f[1], &frame.index) || f[2].empty() || !ParseNumber(f[3], &frame.segmentFrame) ||
          !ParseHash(f[4], &frame.hash))
        return fail("bad frame record");
      // Strictly rising: a repeated index is refused as well as a falling one. CompareManifests
      // pairs frames by index and relies on this order.
      if (!m->frames.empty() && frame.index <= m->frames.back().index) return fail("frames out of order");
      frame.segment = f[2];
      m->frames.push_back(std::move(frame));
    }
    // Other records are for later versions: skipped.
  }
  if (!sawFirst) return fail("not a tharnovelle-capture manifest");
  if (!sawSize || !sawRate) return fail("size or fps missing");
  // Catches a list that was cut short or added to. Without a "frames" record declaredFrames is
  // still -1, the check is skipped and the manifest counts as incomplete.
  if (declaredFrames >= 0 && declaredFrames != static_cast<int64_t>(m->frames.size()))
    return fail("the frame count does not match the frame records");
  m->complete = declaredFrames >= 0;
  return true;
}

bool WriteManifest(const std::string& path, const Manifest& manifest, std::string* error) {
  // The temporary file sits in the same folder as path, so the rename replaces the old manifest in
  // one step and a reader finds either the old text or the new, not half of one.
  const std::string part = path + ".part";
  const std::string text = FormatManifest(manifest);
  FILE* file = std::fopen(part.c_str(), "wb");
  bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Buffered bytes may reach the disk only at fclose, so a full disk can show up here. fclose
  // stands first in the condition so that the file is closed even after a short write.
  if (file) ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
  *error = "cannot write " + path + ": " + std::strerror(errno);
  std::remove(part.c_str());
  return false;
}

bool ReadManifest(const std::string& path, Manifest* manifest, std::string* error) {
  // A regular file only: a FIFO would block, a device be read for ever.
  std::string why;
  std::FILE* in = platform::OpenRegularFileStream(path.c_str(), &why);
  if (!in) {
    *error = "cannot read " + path + ": " + why;
    return false;
  }
  std::string text;
  char chunk[1 << 16];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before the stream is closed.
  const bool readError = std::ferror(in) != 0;
  std::fclose(in);
  if (readError) {
    *error = "cannot read " + path;
    return false;
  }
  if (ParseManifest(text, manifest, &why)) return true;
  *error = path + ", " + why;
  return false;
}

std::string CompareManifests(const Manifest& a, const Manifest& b) {
  std::ostringstream report;
  if (a.width != b.width || a.height != b.height)
    report << "size: " << a.width << "x" << a.height << " and " << b.width << "x" << b.height << "\n";
  if (a.rate != b.rate) report << "fps: " << FormatFrameRate(a.rate) << " and " << FormatFrameRate(b.rate) << "\n";
  if (!report.str().empty()) return report.str();  // the frames cannot be compared

  // Walk both frame lists in show order; a frame in only one of them differs too.
  const ManifestFrame* first = nullptr;
  int64_t differing = 0, compared = 0;
  // Pointers into a.frames and b.frames, which do not change during the comparison.
  std::vector<const ManifestFrame*> firstOfSegment;
  std::map<std::string, bool> segmentSeen;
  auto differs = [&](const ManifestFrame& frame) {
    ++differing;
    if (!first) first = &frame;
    if (!segmentSeen[frame.segment]) {
      segmentSeen[frame.segment] = true;
      firstOfSegment.push_back(&frame);
    }
  };
  size_t i = 0, j = 0;
  while (i < a.frames.size() || j < b.frames.size()) {
    ++compared;
    // A merge by index: the lower index is taken alone and counts as differing, equal ones are
    // taken together. With frames 0, 1, 3 against 0, 2, 3 it takes 0 from both, 1 from a, 2 from b
    // and 3 from both, so compared is 4 and differing at least 2. The end-of-list tests come
    // first, so no index is read past either end.
    if (j == b.frames.size() || (i < a.frames.size() && a.frames[i].index < b.frames[j].index)) {
      differs(a.frames[i++]);
    } else if (i == a.frames.size() || b.frames[j].index < a.frames[i].index) {
      differs(b.frames[j++]);
    } else {
      if (a.frames[i].hash != b.frames[j].hash || a.frames[i].segment != b.frames[j].segment ||
          a.frames[i].segmentFrame != b.frames[j].segmentFrame)
        differs(a.frames[i]);
      ++i, ++j;
    }
  }
  if (first) {
    report << "first differing frame: " << Describe(*first, a.rate) << "\n";
    report << differing << " of " << compared << " frames differ; first in each segment:";
    for (const ManifestFrame* frame : firstOfSegment) report << " " << frame->segment << " " << frame->index;
    report << "\n";
  }
  // With different lengths the hashes are bound to differ too, so only the lengths are reported.
  if (a.audioSamples != b.audioSamples)
    report << "sound: " << a.audioSamples << " and " << b.audioSamples << " samples\n";
  else if (a.audioHash != b.audioHash)
    report << "sound: the samples differ\n";
  return report.str();
}
