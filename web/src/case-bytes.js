// How the page holds a case file: its bytes, as the program reads them. The
// columns of the form and the checker's places count bytes, so the page
// works on a byte string (one character per byte). Only what people read
// and type (the text view and the titles) is decoded, by one rule: a file
// is UTF-8 when its bytes are valid UTF-8, Latin-1 otherwise; a UTF-8 file
// may start with a byte-order mark, kept as it is but not shown as text.

/** @typedef {'utf-8' | 'latin1'} Encoding */

/** The largest file the page takes. A case holds 21 records the program
 * reads, of 80 columns each (about 1.7 KB); 64 KiB leaves room for comments
 * and text past the columns, and keeps the page quick on any file. */
export const MAX_CASE_BYTES = 64 * 1024;

export const BYTE_ORDER_MARK = '\xEF\xBB\xBF';

const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
const encoder = new TextEncoder();

/** The byte string of some bytes: character i is byte i. @param {Uint8Array} bytes */
export function byteString(bytes) {
  // windows-1252 would remap 0x80–0x9F; build the string in pieces instead,
  // small enough for the argument list.
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode(...bytes.subarray(at, at + 8192));
  return text;
}

/** The bytes of a byte string. @param {string} text */
export function stringBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at) & 0xff;
  return bytes;
}

/** @param {Uint8Array} bytes @returns {Encoding} */
export function encodingOf(bytes) {
  try {
    strictUtf8.decode(bytes);
    return 'utf-8';
  } catch {
    return 'latin1';
  }
}

/**
 * A case file's text encoding, and the two ways across: bytes (as a byte
 * string) to what people read, and what they type back to bytes.
 */
export class CaseCodec {
  /** @param {Encoding} encoding @param {boolean} byteOrderMark */
  constructor(encoding, byteOrderMark) {
    this.encoding = encoding;
    this.byteOrderMark = byteOrderMark;
  }

  /** @param {Uint8Array} bytes */
  static of(bytes) {
    const encoding = encodingOf(bytes);
    const mark = encoding === 'utf-8' && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
    return new CaseCodec(encoding, mark);
  }

  /** A new case: UTF-8 without a mark. */
  static fresh() {
    return new CaseCodec('utf-8', false);
  }

  /** The readable text of a piece of a byte string. @param {string} bytes */
  read(bytes) {
    return this.encoding === 'utf-8' ? utf8.decode(stringBytes(bytes)) : bytes;
  }

  /**
   * A line as people read it: the byte-order mark of the first line apart.
   * @param {string} line a line of the byte string @param {number} index 0-based
   */
  readLine(line, index) {
    const marked = index === 0 && this.byteOrderMark && line.startsWith(BYTE_ORDER_MARK);
    return { mark: marked, text: this.read(marked ? line.slice(BYTE_ORDER_MARK.length) : line) };
  }

  /**
   * What was typed as a byte string in this encoding, or null when a
   * character has no byte in Latin-1.
   * @param {string} typed
   */
  write(typed) {
    if (this.encoding === 'utf-8') return byteString(encoder.encode(typed));
    return /^[\0-\xFF]*$/.test(typed) ? typed : null;
  }

  /**
   * A title typed into the form as the bytes of its line: the mark stays
   * before the first title.
   * @param {string} typed @param {number} index
   */
  writeTitle(typed, index) {
    const bytes = this.write(typed);
    return bytes === null ? null : (index === 0 && this.byteOrderMark ? BYTE_ORDER_MARK : '') + bytes;
  }

  /** How many characters people see in the first `bytes` bytes of a line. @param {string} line @param {number} bytes */
  visibleColumns(line, bytes) {
    return this.readLine(line.slice(0, Math.max(0, bytes)), 0).text.length;
  }
}

/** Any bytes (a console, a report) as people read them, by the same rule. @param {Uint8Array} bytes */
export function readable(bytes) {
  return encodingOf(bytes) === 'utf-8' ? utf8.decode(bytes) : byteString(bytes);
}
