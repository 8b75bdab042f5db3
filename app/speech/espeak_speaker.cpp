/*
 * Puts together a ThreadedSpeaker from the espeak-ng functions and an output, either the sound
 * device or a directory of files. Both makers go through MakeSpeaker and differ in the output they
 * open and in whether effects are played. A failed start or device still gives a speaker, a silent
 * one, so callers need no null check.
 */
#include "espeak_speaker.h"

#include "app/speech/espeak_synth.h"

namespace tobrin::speech {

namespace {

// A speaker whose output is null when espeak-ng cannot start; open makes the output otherwise.
template <typename Open>
std::unique_ptr<ThreadedSpeaker> MakeSpeaker(std::ostream& progress, bool effects, Open open) {
    SpeakerParts parts;
    parts.sampleRate = kSampleRate;
    parts.effects = effects;
    // open is called only after a successful start; otherwise the device is not opened.
    if (const std::string error = StartEspeak(); !error.empty()) {
        progress << "mowa: " << error << ", Tobrin nie mowi\n" << std::flush;
    } else {
        parts.voices = EspeakVoices();
        parts.synthesize = EspeakSynthesize;
        parts.output = open();
    }
    return std::make_unique<ThreadedSpeaker>(std::move(parts), progress);
}

}  // namespace

std::unique_ptr<ThreadedSpeaker> MakeDeviceSpeaker(const std::string& soundDevice, std::ostream& progress) {
    return MakeSpeaker(progress, true, [&] {
        std::string error;
        std::unique_ptr<SoundOutput> output = OpenSoundDevice(soundDevice, kSampleRate, error);
        if (!output) {
            progress << "mowa: brak urzadzenia dzwiekowego \"" << soundDevice << "\" (" << error
                     << "), Tobrin nie mowi na glos\n"
                     << std::flush;
        }
        // Null is passed on as it is: the speaker then queues neither speech nor effects.
        return output;
    });
}

std::unique_ptr<ThreadedSpeaker> MakeWavSpeaker(const std::filesystem::path& directory, std::ostream& progress) {
    return MakeSpeaker(progress, false, [&] { return MakeWavDirectoryOutput(directory, kSampleRate); });
}

}  // namespace tobrin::speech

namespace tobrin {

std::unique_ptr<Speaker> MakeEspeakSpeaker(std::ostream& progress) {
    return speech::MakeDeviceSpeaker("default", progress);
}

}  // namespace tobrin
