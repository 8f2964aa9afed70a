// The page's audio worklet: plays the game's samples as the page posts them (sound.js), and
// tells the page after each block how many of them it has played, so that the page keeps just
// enough ahead. Where none waits it plays silence, never a sample it has played before.

// The name the page creates the worklet's node by.
export const PROCESSOR = "ailen-sound";

// In the audio worklet's scope alone; the page imports the name above from here.
if (globalThis.AudioWorkletProcessor) {
  registerProcessor(PROCESSOR, class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.waiting = [];  // Float32Arrays of samples, oldest first
      this.at = 0;  // samples of the oldest already played
      this.played = 0;  // samples played of all posted, those dropped by "clear" counted in
      this.port.onmessage = ({data}) => {
        if (data === "clear") {
          for (const samples of this.waiting) this.played += samples.length;
          this.played -= this.at;
          this.waiting = [];
          this.at = 0;
        } else {
          this.waiting.push(data);
        }
      };
    }

    process(inputs, outputs) {
      const out = outputs[0][0];
      let filled = 0;
      while (filled < out.length && this.waiting.length > 0) {
        const samples = this.waiting[0];
        const count = Math.min(out.length - filled, samples.length - this.at);
        out.set(samples.subarray(this.at, this.at + count), filled);
        filled += count;
        this.at += count;
        if (this.at === samples.length) {
          this.waiting.shift();
          this.at = 0;
        }
      }
      out.fill(0, filled);
      this.played += filled;
      this.port.postMessage(this.played);
      return true;
    }
  });
}
