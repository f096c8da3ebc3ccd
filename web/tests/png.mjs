// Reads a PNG of 8-bit RGB or RGBA (what the browser's screenshots are) into RGBA pixels.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export const PNG = {
  read(file) {
    const bytes = readFileSync(file);
    let width = 0, height = 0, channels = 0;
    const chunks = [];
    for (let at = 8; at < bytes.length;) {
      const length = bytes.readUInt32BE(at);
      const kind = bytes.toString('latin1', at + 4, at + 8);
      const body = bytes.subarray(at + 8, at + 8 + length);
      if (kind === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error(`${file}: not 8-bit RGB(A)`);
        channels = body[9] === 6 ? 4 : 3;
      } else if (kind === 'IDAT') {
        chunks.push(body);
      }
      at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    const data = Buffer.alloc(width * height * 4);
    const prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      for (let i = 0; i < stride; ++i) {
        const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
        let v = line[i];
        if (filter === 1) v += a;
        else if (filter === 2) v += b;
        else if (filter === 3) v += (a + b) >> 1;
        else if (filter === 4) {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        row[i] = v & 0xff;
      }
      for (let x = 0; x < width; ++x) {
        for (let k = 0; k < 3; ++k) data[(y * width + x) * 4 + k] = row[x * channels + k];
        data[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
      }
      row.copy(prev);
    }
    return { width, height, data };
  },
};
