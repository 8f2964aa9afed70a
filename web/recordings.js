// Recordings in and out of the page: saved as a file, carried in a link's fragment (compressed,
// base64url), and read back from either. A recording is the bytes of the text `ailen --record`
// writes; the game itself reads and checks it.
import {facts} from "./game.js";

// The fragment that holds a recording: "#watch=" and the recording.
const LINK_PREFIX = "#watch=";
// The longest link the page makes or opens. Browsers' address bars and chat and mail programs
// carry links of this length (Chromium takes 2 MB, Firefox shows 65 536 characters, Safari
// 80 000), and it holds a recording of about 24 KB compressed: far longer games than people share.
export const LINK_LIMIT = 32768;
// The largest recording read, from a link or a file, the game's own limit: a whole game's
// recording is some kilobytes, and a larger file is no recording this page would play (nor one to
// fill the tab's memory with).
export const RECORDING_LIMIT = facts.recordingLimit;
// The compressed bytes of a link reach the decompressor this many at a time. Deflate makes at
// most about 1032 bytes of one, so a link that inflates far past the limit is stopped within a
// quarter of a megabyte of it, however short the link.
const INFLATE_PIECE = 256;
// Inflating hands the page's thread back to the browser after each megabyte, so that even a link
// inflated up to the limit never holds the page still for long.
const INFLATE_TURN = 1024 * 1024;

// A refused link or file: `message` says what is wrong, to the player.
export class Refusal extends Error {}

async function transformed(bytes, stream) {
  const output = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(output).arrayBuffer());
}

function base64url(bytes) {
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
    throw new Refusal("it is not base64url text, so the link is damaged");
  }
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

// The link to the page that plays `recording` back; Refusal when it would be too long.
export async function linkTo(recording) {
  if (typeof CompressionStream === "undefined") {
    throw new Refusal("This browser cannot compress a recording into a link.");
  }
  // zlib's format (deflate) carries a checksum, so a damaged link is refused rather than played.
  const compressed = await transformed(recording, new CompressionStream("deflate"));
  const link = `${location.href.split("#")[0]}${LINK_PREFIX}${base64url(compressed)}`;
  if (link.length > LINK_LIMIT) {
    throw new Refusal(`This game is too long for a link (${link.length} characters, at most ` +
      `${LINK_LIMIT}): download its recording instead.`);
  }
  return link;
}

// Whether the page's address is a link to a recording.
export function isLink(address) {
  return new URL(address).hash.startsWith(LINK_PREFIX);
}

// The recording a link carries; Refusal when it carries none that can be read.
export async function recordingFromLink(address) {
  if (address.length > LINK_LIMIT) {
    throw new Refusal(`it is ${address.length} characters long, longer than the ${LINK_LIMIT} ` +
      "a link to a game may be");
  }
  return inflated(fromBase64url(new URL(address).hash.slice(LINK_PREFIX.length)));
}

// `bytes` a piece at a time, each when the stream it feeds asks for it.
function inPieces(bytes, size) {
  let at = 0;
  return new ReadableStream({
    pull(controller) {
      if (at >= bytes.length) {
        controller.close();
        return;
      }
      controller.enqueue(bytes.slice(at, at + size));
      at += size;
    },
  }, {highWaterMark: 0});
}

// The recording that `compressed` (zlib's format) inflates to, read as it comes out and given up
// once past RECORDING_LIMIT: the longest link can inflate to some 25 MB.
async function inflated(compressed) {
  const reader = inPieces(compressed, INFLATE_PIECE)
    .pipeThrough(new DecompressionStream("deflate")).getReader();
  const pieces = [];
  let size = 0;
  let nextTurn = INFLATE_TURN;
  for (;;) {
    let piece;
    try {
      piece = await reader.read();
    } catch {
      throw new Refusal("its data does not decompress, so the link is damaged or cut short");
    }
    if (piece.done) break;
    size += piece.value.length;
    if (size > RECORDING_LIMIT) {
      // Nothing more is inflated; what cancelling says is of no interest.
      reader.cancel().catch(() => {});
      throw new Refusal("its recording is too large");
    }
    pieces.push(piece.value);
    if (size >= nextTurn) {
      nextTurn += INFLATE_TURN;
      await new Promise((resume) => setTimeout(resume));
    }
  }
  const recording = new Uint8Array(size);
  let at = 0;
  for (const piece of pieces) {
    recording.set(piece, at);
    at += piece.length;
  }
  return recording;
}

export async function recordingFromFile(file) {
  if (file.size > RECORDING_LIMIT) {
    throw new Refusal(`it is larger than ${RECORDING_LIMIT / 1024 / 1024} MB, too large for a ` +
      "recording");
  }
  return new Uint8Array(await file.arrayBuffer());
}

// Saves `recording` as a file in the browser's downloads.
export function download(recording) {
  saveFile(recording, "text/plain", "txt");
}

// Saves `bytes` of the media `type` in the browser's downloads, named for the moment, with the
// `extension`.
export function saveFile(bytes, type, extension) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const link = document.createElement("a");
  const now = new Date();
  const stamp = new Date(now.getTime() - now.getTimezoneOffset() * 60000).toISOString()
    .slice(0, 19).replace(/[T:]/g, "-");
  link.href = url;
  link.download = `ailen-${stamp}.${extension}`;
  link.click();
  // Revoked later: some browsers still read the file after the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
