/*
 * Moves sound between interleaved samples in memory and Ogg Vorbis files. writeOgg pushes chunks
 * through libvorbis, whose blocks become packets, and through libogg, which gathers the packets
 * into pages for writePage. oggDuration and readOgg go the other way through vorbisfile. The
 * libraries' states are plain C structs, so they are cleared by hand, also before the throws that
 * follow their set-up.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Header and body lie in separate buffers of libogg and must be written in this order. A failed
// write sets the stream's error flag, which writeOgg tests after its last page.
void writePage(FILE* out, const ogg_page& page) {
    std::fwrite(page.header, 1, page.header_len, out);
    std::fwrite(page.body, 1, page.body_len, out);
}

// A fixed stream serial number keeps the encoded bytes the same from build to build.
constexpr int kSerial = 0x5350524f;

}  // namespace

void writeOgg(const Pcm& pcm, const std::filesystem::path& file, float quality) {
    std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) throw std::runtime_error("cannot write " + file.string());

    vorbis_info info;
    vorbis_info_init(&info);
    // Nothing but `info` is set up yet, so it alone is cleared here; the file closes itself
    // through its unique_ptr.
    if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(pcm.rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis wants its three headers first and in this order. The flush below ends their page even
    // when it is not full, because the sound must start on a fresh one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(out.get(), page);

    const long chunk = 4096;
    size_t frames = pcm.samples.size() / pcm.channels;
    // 10000 frames go in as 4096, 4096, 1808 and then 0; the last round brings no sound but tells
    // the encoder to finish.
    for (size_t done = 0;;) {
        long count = long(std::min<size_t>(chunk, frames - done));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            // The encoder wants one array per channel, so the interleaved samples are taken apart:
            // in stereo, frame 5 comes from samples 10 and 11.
            for (long f = 0; f < count; ++f)
                for (int c = 0; c < pcm.channels; ++c) buffer[c][f] = pcm.samples[(done + f) * pcm.channels + c];
            vorbis_analysis_wrote(&dsp, count);
            done += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        bool ended = false;
        // A chunk may complete no block or several, so the encoder is drained until it has none
        // left before more sound goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Gives out pages as they fill up; a partly filled one stays in the stream for
                // later packets.
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(out.get(), page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (count == 0 || ended) break;
    }
    while (ogg_stream_flush(&stream, &page)) writePage(out.get(), page);

    // Taken down in reverse order of set-up, as the block refers to the encoder state and that
    // state to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (std::ferror(out.get())) throw std::runtime_error("cannot write " + file.string());
}

double oggDuration(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) throw std::runtime_error(file.string() + ": not a readable Ogg Vorbis file");
    // -1 asks for the length of the whole file. The library's error codes are negative, so the
    // test below catches them along with an empty file.
    double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (seconds <= 0) throw std::runtime_error(file.string() + ": Ogg Vorbis file without sound");
    return seconds;
}

Pcm readOgg(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) throw std::runtime_error(file.string() + ": not a readable Ogg Vorbis file");
    Pcm pcm;
    const vorbis_info* info = ov_info(&vf, -1);
    pcm.rate = int(info->rate);
    pcm.channels = info->channels;
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        // Returns at most 4096 frames and often fewer, 0 at the end and a negative code for bad
        // data. The arrays belong to the decoder and are reused by the next call, so they are
        // copied at once.
        long frames = ov_read_float(&vf, &channels, 4096, &section);
        if (frames < 0) {
            ov_clear(&vf);
            throw std::runtime_error(file.string() + ": damaged Ogg Vorbis data");
        }
        if (frames == 0) break;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(channels[c][f]);
    }
    ov_clear(&vf);
    return pcm;
}

}  // namespace assetgen
