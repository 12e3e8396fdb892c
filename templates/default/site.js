// Filters a list of links as the visitor types: the links whose text holds every word typed stay.
document.querySelectorAll('input[data-filter]').forEach(function (input) {
  var list = document.querySelector(input.dataset.filter);
  if (!list) return;
  input.addEventListener('input', function () {
    var words = input.value.toLowerCase().split(/\s+/).filter(Boolean);
    list.querySelectorAll('a').forEach(function (link) {
      var text = (link.textContent + ' ' + (link.querySelector('img') ? link.querySelector('img').alt : '')).toLowerCase();
      link.hidden = !words.every(function (word) { return text.indexOf(word) >= 0; });
    });
  });
});

// Turns an author's web address into a link. The page holds the address as text, so that an
// author without one gets no empty link; only web and mail addresses become links, anything
// else (a javascript: or data: address among them) stays text.
document.querySelectorAll('.web-address').forEach(function (field) {
  var address = field.textContent.trim();
  var target = /^(https?:\/\/|mailto:)/i.test(address) ? address : /^www\./i.test(address) ? 'http://' + address : '';
  if (!target) return;
  var link = document.createElement('a');
  link.href = target;
  link.rel = 'noopener';
  link.textContent = address;
  field.textContent = '';
  field.appendChild(link);
});
