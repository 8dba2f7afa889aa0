/*
 * Holds the capture tool's two help texts: a short usage as a constant array, and the full help,
 * put together on each call. The full text is two fixed blocks with the list of segment names
 * between them, taken from ShowSegments, so a new segment shows up without an edit here.
 * Everything else, defaults included, is plain text that does not follow the option parsing: a
 * changed default or a new option has to be written here as well.
 */
#include "tools/capture/capture_help.h"

#include "app/show_segments.h"

// A const array at namespace scope is private to its file unless declared extern first, so the
// header's declaration is what lets other files link to this one. The same three forms of the
// command line stand again in CaptureHelp, where the --segment form also shows --lead; change both
// together.
const char CaptureUsage[] =
    "usage: tharnovelle-capture [OPTIONS] --video FILE | --out DIR | --manifest FILE | --wav FILE\n"
    "       tharnovelle-capture [OPTIONS] --segment NAME --time T --png FILE\n"
    "       tharnovelle-capture --compare MANIFEST|DIR MANIFEST|DIR\n"
    "tharnovelle-capture --help lists the options, their defaults and examples.\n";

std::string CaptureHelp() {
  // The segment names, wrapped under their option.
  std::string segments, line;
  // Greedy wrapping: names gather in line, and a full line moves to segments with the break and
  // indent that the next one needs. Names keep the order of ShowSegments.
  for (const ShowSegment& segment : ShowSegments) {
    // The 1 is the space before the name. With 50 characters in line, a name of 7 still fits (50 +
    // 1 + 7 = 58) and one of 8 wraps. After the indent of 21 columns, this keeps the list within
    // 79. The space is counted for an empty line too, so a first name of 58 characters or more
    // would leave a blank line above it.
    if (line.size() + 1 + std::string(segment.name).size() > 58) {
      segments += line + "\n                     ";
      line.clear();
    }
    // No space goes before the first name of a line, so wrapped names start exactly at the indent
    // and no line ends in a space.
    line += (line.empty() ? "" : " ") + std::string(segment.name);
  }
  // The loop moves a line out only when another name does not fit, so the last one is still
  // waiting here. It gets no line break, since the text after the list begins with one.
  segments += line;
  // Adjacent literals merge before any + is applied, so this joins just three pieces: the text up
  // to --segment, the names, and the rest. The first piece ends in a line break and the same
  // indent as the loop uses, which puts the first name in line with the wrapped ones; change the
  // two indents together. The exit statuses listed at the end must agree with CaptureHost, where
  // EndCapture gives 0 or 1 and Interrupt gives 128 + N.
  return std::string(
             "tharnovelle-capture: plays the show offscreen on a fixed-step clock and records it, frame for frame\n"
             "the same on every run: a video, frame files, its music, a manifest of per-frame hashes.\n"
             "\n"
             "usage: tharnovelle-capture [OPTIONS] --video FILE | --out DIR | --manifest FILE | --wav FILE\n"
             "       tharnovelle-capture [OPTIONS] --segment NAME --time T --png FILE [--lead S]\n"
             "       tharnovelle-capture --compare MANIFEST|DIR MANIFEST|DIR\n"
             "\n"
             "What to play:\n"
             "  --data DIR         the show's data folder (default: . when it holds the show's data,\n"
             "                     otherwise the installed share/tharnovelle beside this program)\n"
             "  --size WxH         frame size, 16 to 8192 a side (default: 800x600)\n"
             "  --fps RATE         frames a second: 30, 29.97 or 60000/1001 (default: 30)\n"
             "  --from S, --to S   show seconds to capture, both ends included (default: the whole show)\n"
             "  --supersample K    draw at K times the width and height (K = 2, 3 or 4) and write the mean\n"
             "                     of each K x K block: antialiased edges, about K x K times the drawing time\n"
             "                     (default: 1, none)\n"
             "What to write (at least one):\n"
             "  --video FILE       a video; the extension chooses the container: .mp4 (sound in AAC), .mkv\n"
             "                     (FLAC) or .mov (16-bit PCM); written as FILE.part until it is whole\n"
             "  --out DIR          DIR/frame_NNNNNN.png, DIR/music.wav and DIR/manifest.txt; a stopped\n"
             "                     capture into DIR goes on from the frames it finds\n"
             "  --wav FILE         the music of the range as a WAV (default with --out: DIR/music.wav)\n"
             "  --manifest FILE    one hash a frame, to compare captures (default with --out: DIR/manifest.txt)\n"
             "  --log FILE         segment starts and music events, one a line\n"
             "How to encode the video:\n"
             "  --codec C          h264 (default), h265, av1 (SVT-AV1), ffv1 (lossless RGB, in .mkv) or\n"
             "                     prores (422 HQ, in .mov)\n"
             "  --crf N            quality of h264, h265 and av1, lower is better (default: 18, 20 and 30)\n"
             "  --preset P         speed of h264 and h265: ultrafast … veryslow (default: veryfast); of av1:\n"
             "                     0 (slowest) to 13 (fastest) (default: 8)\n"
             "How to run:\n"
             "  --jobs N           render the range in N processes at once, in chunks that are joined into\n"
             "                     one file without encoding the video again (default: 1); a stopped run\n"
             "                     goes on from the chunks it finished; each process holds the show\n"
             "                     at the drawing size (1 to 3 GB at 3840x2160)\n"
             "  --stats            print where the time went\n"
             "  --no-speed-switches  draw every frame the long way, without the show's fast paths (each\n"
             "                     leaves every frame as it was: compare the manifests to check them)\n"
             "One frame:\n"
             "  --segment NAME     the segment, one of:\n                     ") +
         segments +
         "\n"
         "  --time T           its time in seconds\n"
         "  --png FILE         the PNG to write\n"
         "  --lead S           seconds of the segment played before T, for what carries over (default: 0)\n"
         "Comparing:\n"
         "  --compare A B      two manifests, or capture folders holding one: same, or what differs\n"
         "Chunks for other machines (scripts/capture_on_hosts.sh):\n"
         "  --plan N           print the range's N chunks as NAME FROM TO lines, and write nothing\n"
         "  --chunk            capture one chunk: the video without sound, beside its WAV and manifest\n"
         "  --join DIR         join the chunks in DIR into the outputs asked, checking every manifest\n"
         "  --progress-fd N    write the count of frames captured to descriptor N, a line a frame\n"
         "\n"
         "Examples, from the repository root:\n"
         "  # The whole show as a 1080p60 video, antialiased, in 4 processes (each holds 1 to 3 GB):\n"
         "  build/bin/tharnovelle-capture --data build/show --size 1920x1080 --fps 60 --supersample 2 \\\n"
         "      --jobs 4 --video show-1080p60.mp4\n"
         "  # A lossless 4K master to edit or encode again, supersampled (4 GB and more a process):\n"
         "  build/bin/tharnovelle-capture --data build/show --size 3840x2160 --fps 60 --supersample 2 \\\n"
         "      --codec ffv1 --jobs 2 --video master-2160p60.mkv\n"
         "  # One frame: scene 4 at 12.5 s of its own time:\n"
         "  build/bin/tharnovelle-capture --data build/show --size 1920x1080 --segment scene4 --time 12.5 \\\n"
         "      --png scene4.png\n"
         "\n"
         "Exit status: 0 done; 1 a file could not be written, ffmpeg or OpenGL failed; 2 bad arguments;\n"
         "128 + N stopped by signal N (130 for Ctrl-C), with where it stopped on standard error.\n";
}
