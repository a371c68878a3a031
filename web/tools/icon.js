// The page's icon, drawn here rather than kept as a binary: three bars of a
// dispatch (blue, orange, green, the plots' colours) on white, as SVG for the
// tab and as PNG at the sizes an installed app asks for.
import { deflateSync } from 'node:zlib';

/** The bars as [x, top, width] in a 16-unit square, and their colours. @type {[number, number, number, number[]][]} */
const BARS = [[2.5, 8, 3, [0x00, 0x72, 0xb2]], [6.5, 4, 3, [0xe6, 0x9f, 0x00]], [10.5, 6, 3, [0x00, 0x9e, 0x73]]];
const BASE = 13.5;

export function iconSvg() {
  const bars = BARS.map(([x, top, width, [r, g, b]]) => `<rect x="${x}" y="${top}" width="${width}" height="${BASE - top}" fill="rgb(${r},${g},${b})"/>`).join('');
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16" rx="3" fill="#fff"/>${bars}<rect x="1.5" y="${BASE}" width="13" height="0.8" fill="#1a1a1a"/></svg>\n`;
}

/** A square PNG of the icon. @param {number} size */
export function iconPng(size) {
  const unit = size / 16;
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3, 0xff);
    row[0] = 0;
    for (let x = 0; x < size; ++x) {
      const [u, v] = [(x + 0.5) / unit, (y + 0.5) / unit];
      /** @type {number[] | null} */
      let colour = null;
      for (const [left, top, width, rgb] of BARS) if (u >= left && u < left + width && v >= top && v < BASE) colour = rgb;
      if (u >= 1.5 && u < 14.5 && v >= BASE && v < BASE + 0.8) colour = [0x1a, 0x1a, 0x1a];
      if (colour) row.set(colour, 1 + x * 3);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/** @param {string} type @param {Buffer} data */
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

/** @param {Buffer} bytes */
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}
