/*
 * Puts the chunks of a parallel capture together as one capture's WAV, video and manifest.
 * FindChunks lists the chunks from the manifest names in the parts folder, ChunkIsWhole holds one
 * chunk's files against the options, and JoinChunks takes the list in frame order and checks every
 * chunk before it writes anything. The sound is joined before the video because ffmpeg reads it
 * beside the chunk videos, and the manifest is written last, so it says complete only after the
 * rest has worked.
 */
#include "tools/capture/chunk_join.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/capture/child_process.h"
#include "tools/capture/manifest.h"
#include "tools/capture/video_encoder.h"
#include "tools/capture/wav_file.h"

namespace {

constexpr size_t WavHeaderBytes = 44;

std::string Describe(const Chunk& chunk) {
  return "chunk " + chunk.name + " (show frames " + std::to_string(chunk.frames.first) + " to " +
         std::to_string(chunk.frames.last) + ")";
}

// The data bytes of a WAV the capture wrote (a 44-byte header, then the samples).
bool ReadWavData(const std::string& path, std::string* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), {});
  if (data->size() < WavHeaderBytes || data->compare(0, 4, "RIFF") != 0) return false;
  data->erase(0, WavHeaderBytes);
  return true;
}

// ffmpeg's list for the concat demuxer: the chunks' own names, which hold nothing to quote, found
// beside the list.
bool WriteConcatList(const std::string& path, const std::vector<Chunk>& chunks, const CaptureOptions& o,
                     const std::string& partsDir) {
  std::ofstream out(path, std::ios::trunc);
  out << "ffconcat version 1.0\n";
  for (const Chunk& chunk : chunks)
    out << "file '" << std::filesystem::path(FilesOf(o, partsDir, chunk).video).filename().string() << "'\n";
  // The flush brings a write error out here, before ffmpeg reads a list cut short.
  return static_cast<bool>(out.flush());
}

std::vector<std::string> ConcatArguments(const CaptureOptions& o, const std::string& list, const std::string& sound,
                                         const std::string& output) {
  Container container = Container::Mp4;
  ContainerOfPath(o.videoPath, &container);
  // Input 0 is the chunk list and input 1 the joined WAV: the maps take the picture from the one
  // and the sound from the other. The file: prefix keeps ffmpeg from reading a path with a colon
  // as a protocol.
  std::vector<std::string> a = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                                "-f", "concat", "-i", "file:" + list,
                                "-f", "wav", "-i", "file:" + sound,
                                "-map", "0:v:0", "-map", "1:a:0", "-c:v", "copy"};
  const std::vector<std::string> audio = AudioCodecArguments(container);
  a.insert(a.end(), audio.begin(), audio.end());
  const std::vector<std::string> muxer = ContainerArguments(container);
  a.insert(a.end(), muxer.begin(), muxer.end());
  a.push_back("file:" + output);
  return a;
}

}  // namespace

bool ChunkIsWhole(const CaptureOptions& o, const std::string& partsDir, const Chunk& chunk, std::string* why) {
  const ChunkFiles files = FilesOf(o, partsDir, chunk);
  Manifest m;
  std::string error;
  if (!ReadManifest(files.manifest, &m, &error)) {
    *why = Describe(chunk) + ": " + error;
    return false;
  }
  if (!m.complete) {
    *why = Describe(chunk) + " did not finish";
    return false;
  }
  if (m.width != o.width || m.height != o.height || m.rate != o.rate) {
    *why = Describe(chunk) + " is of another size or rate";
    return false;
  }
  // A chunk of frames 100 to 149 must list 50 entries, numbered 100, 101 and on to 149; the loop
  // stops at the first that differs.
  bool framesRight = static_cast<int64_t>(m.frames.size()) == chunk.frames.Count();
  for (size_t i = 0; framesRight && i < m.frames.size(); ++i)
    framesRight = m.frames[i].index == chunk.frames.first + static_cast<int64_t>(i);
  if (!framesRight) {
    *why = Describe(chunk) + ": its manifest lists other frames";
    return false;
  }
  // Counted as the distance between two positions, so neighbours meet exactly: a chunk ending at
  // frame 99 and one starting at 100 both use SampleAt(100), and the counts add up to the whole
  // range's.
  if (m.audioSamples != o.rate.SampleAt(chunk.frames.last + 1) - o.rate.SampleAt(chunk.frames.first)) {
    *why = Describe(chunk) + ": its manifest holds other sound";
    return false;
  }
  std::string data;
  // A sample is four bytes, so 1000 samples need 4000 bytes of data; the hash is worked out only
  // when the size fits.
  if (!ReadWavData(files.wav, &data) || static_cast<int64_t>(data.size()) != 4 * m.audioSamples ||
      HashBytes(data.data(), data.size()) != m.audioHash) {
    *why = Describe(chunk) + ": its WAV is missing or is not the sound its manifest lists";
    return false;
  }
  if (!files.video.empty() && !std::filesystem::is_regular_file(files.video)) {
    *why = Describe(chunk) + ": its video is missing";
    return false;
  }
  return true;
}

std::vector<Chunk> FindChunks(const std::string& partsDir) {
  std::vector<Chunk> chunks;
  std::error_code failure;
  // With the error code given, a folder that cannot be opened yields no entries, so the list comes
  // back empty.
  for (const auto& entry : std::filesystem::directory_iterator(partsDir, failure)) {
    const std::filesystem::path path = entry.path();
    Chunk chunk;
    if (path.extension() == ".txt" && ChunkOfName(path.stem().string(), &chunk)) chunks.push_back(chunk);
  }
  // Folder order is unspecified, and JoinChunks walks the chunks by their first frames.
  std::sort(chunks.begin(), chunks.end(), [](const Chunk& a, const Chunk& b) { return a.frames.first < b.frames.first; });
  return chunks;
}

bool JoinChunks(const CaptureOptions& o, const std::string& partsDir, const FrameRange& range,
                const std::vector<Chunk>& chunks, std::string* error) {
  // Together the chunks hold the range, each frame once.
  int64_t next = range.first;
  // `next` is the first frame not yet covered. After a chunk ending at 99 it is 100: a chunk
  // starting at 120 leaves frame 100 missing, one starting at 90 holds frame 90 a second time, and
  // the smaller number is the one reported.
  for (const Chunk& chunk : chunks) {
    if (chunk.frames.first != next) {
      *error = partsDir + ": " + (chunk.frames.first > next ? "no chunk holds show frame " : "two chunks hold show frame ") +
               std::to_string(std::min(next, chunk.frames.first));
      return false;
    }
    next = chunk.frames.last + 1;
    if (!ChunkIsWhole(o, partsDir, chunk, error)) return false;
  }
  // An empty range, with last = first - 1, would pass the first test without any chunk, so an
  // empty list is refused by itself.
  if (next != range.last + 1 || chunks.empty()) {
    *error = partsDir + ": no chunk holds show frame " + std::to_string(next) + " (the range ends at " +
             std::to_string(range.last) + ")";
    return false;
  }

  // The manifest and the sound, end to end.
  Manifest joined;
  joined.width = o.width;
  joined.height = o.height;
  joined.rate = o.rate;
  joined.complete = true;
  StreamingHash soundHash;
  // ffmpeg needs the joined sound as a file even when no WAV was asked for; it then goes into the
  // parts folder and is removed at the end.
  const std::string soundPath = o.wavPath.empty() ? partsDir + "/sound.wav" : o.wavPath;
  WavWriter wav;
  if (!wav.Open(soundPath, error)) return false;
  for (const Chunk& chunk : chunks) {
    const ChunkFiles files = FilesOf(o, partsDir, chunk);
    Manifest m;
    std::string data;
    if (!ReadManifest(files.manifest, &m, error) || !ReadWavData(files.wav, &data)) {
      if (error->empty()) *error = "cannot read " + files.wav;
      return false;
    }
    joined.frames.insert(joined.frames.end(), m.frames.begin(), m.frames.end());
    joined.audioSamples += m.audioSamples;
    soundHash.Add(data.data(), data.size());
    if (!wav.Append(reinterpret_cast<const uint8_t*>(data.data()), data.size())) {
      *error = "cannot write " + soundPath;
      return false;
    }
  }
  joined.audioHash = soundHash.Value();
  if (!wav.Close(error)) return false;
  // A capture that writes no sound lists none, as one process does.
  if (o.videoPath.empty() && o.wavPath.empty()) {
    joined.audioSamples = 0;
    joined.audioHash = StreamingHash().Value();
  }

  // The videos one after the other, copied as they are, and the sound encoded once.
  if (!o.videoPath.empty()) {
    const std::string list = partsDir + "/chunks.ffconcat";
    if (!WriteConcatList(list, chunks, o, partsDir)) {
      *error = "cannot write " + list;
      return false;
    }
    // ffmpeg writes under the temporary name and the rename follows only its exit status 0, so a
    // failed encode leaves whatever stood at the final path as it was.
    const std::string part = PartPath(o.videoPath);
    ChildCommand ffmpeg;
    ffmpeg.arguments = ConcatArguments(o, list, soundPath, part);
    if (!RunChild(ffmpeg, error)) {
      *error = "joining the chunks: " + *error;
      return false;
    }
    std::error_code failure;
    std::filesystem::rename(part, o.videoPath, failure);
    if (failure) {
      *error = "cannot rename " + part + " to " + o.videoPath + ": " + failure.message();
      return false;
    }
  }
  if (o.wavPath.empty()) std::filesystem::remove(soundPath);
  return o.manifestPath.empty() || WriteManifest(o.manifestPath, joined, error);
}
