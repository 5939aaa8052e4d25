// The tone. Browsers start audio suspended until the user does something: the first key
// or tap resumes it. Making the context takes long, so it is made once the title is up,
// not in the way of the first key.
(function (page) {
  var audio = null, tone = null;
  function makeAudio() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (audio || !Ctx) return;
    try {
      audio = new Ctx();
      // Where the browser lets it run at once, it sleeps until a tone plays.
      if (!tone && audio.state === 'running') audio.suspend().catch(function () {});
    } catch (e) {
      audio = null;
    }
  }
  page.afterFirstFrame.push(makeAudio);
  // The first key or tap unlocks the sound; until a tone plays the context sleeps.
  var unlocked = false;
  page.wakeAudio = function () {
    makeAudio();
    if (!audio || unlocked) return;
    unlocked = true;
    audio.resume().then(function () {
      if (!tone) return audio.suspend();
    }).catch(function () {});
  };
  // Tones on the audio context's own clock. The clock moves in steps of several
  // milliseconds, so a time read from it may already be past where the output is:
  // the start goes a little ahead of it, and the stop is placed from the start by the
  // length the program gave the tone between its two calls, so neither edge can land
  // in the past and the tone keeps its length. Once a tone has ended the context is
  // suspended and the page is quiet again.
  var kLevel = 0.08, kRamp = 0.002, kLead = 0.025;
  page.startTone = function (hz) {
    page.stopTone();
    page.toneHz = hz;
    if (!audio) return;
    // Also when a suspension is still under way: the later call wins.
    audio.resume().catch(function () {});
    var t = audio.currentTime + kLead;
    var osc = audio.createOscillator();
    var gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    // A short rise and fall inside the tone's length keep the square wave from clicking.
    gain.gain.setValueAtTime(0, t);
    gain.gain.linearRampToValueAtTime(kLevel, t + kRamp);
    osc.connect(gain);
    gain.connect(audio.destination);
    osc.start(t);
    // Stamped as the program goes on to time the tone, after the nodes are made
    // (the first ones take a few milliseconds).
    var playing = { osc: osc, gain: gain, start: t, stamp: performance.now() };
    osc.onended = function () {
      osc.disconnect();
      gain.disconnect();
      if (!tone && audio.state === 'running') audio.suspend().catch(function () {});
    };
    tone = playing;
  };
  // `at`: when the program's wait for the tone's end was due (performance.now()); a
  // timer that fires late then does not lengthen the tone.
  page.stopTone = function (at) {
    var stamp = at > 0 ? Math.min(at, performance.now()) : performance.now();
    page.toneHz = 0;
    if (!tone) return;
    var end = tone.start + Math.max(0, stamp - tone.stamp) / 1000;
    var fall = Math.max(tone.start + kRamp, end - kRamp);
    var g = tone.gain.gain;
    g.cancelScheduledValues(fall);
    g.setValueAtTime(kLevel, Math.min(fall, end));
    g.linearRampToValueAtTime(0, end);
    tone.osc.stop(end);
    tone = null;
  };
})(KalvoraPage);
