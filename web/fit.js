// The picture on a touch device: the largest whole-number multiple of device pixels that fits its
// area, centred, with its edges on device pixels, so that a high-density screen shows it crisp.
// The platform places it (Placement::integer, as the desktop's full screen does); this turns the
// area into device pixels and the place back into the page's pixels.
import {placeAtWholeScale} from "./game.js";

// Places `stage` (positioned absolutely in `area`) for a picture of width × height pixels; its
// size in the page's pixels ({width, height}). Before any module is ready there is nothing to
// ask, and nothing to show: the stage stays hidden, and the answer is null.
export function fitPicture(area, stage, width, height) {
  const ratio = window.devicePixelRatio || 1;
  const box = area.getBoundingClientRect();
  // The area in device pixels, from the first whole device pixel inside it.
  const left = Math.ceil(box.left * ratio - 0.01);
  const top = Math.ceil(box.top * ratio - 0.01);
  const areaWidth = Math.floor(box.right * ratio + 0.01) - left;
  const areaHeight = Math.floor(box.bottom * ratio + 0.01) - top;
  const placed = placeAtWholeScale(width, height, areaWidth, areaHeight);
  if (!placed) return null;
  Object.assign(stage.style, {
    left: `${(left + placed.x) / ratio - box.left}px`,
    top: `${(top + placed.y) / ratio - box.top}px`,
    width: `${placed.width / ratio}px`, height: `${placed.height / ratio}px`,
    visibility: "visible",
  });
  return {width: placed.width / ratio, height: placed.height / ratio};
}
